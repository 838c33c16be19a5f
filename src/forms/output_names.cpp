/*
 * Takes the common part out of a specification's file name and sets it into the pattern of the
 * requested output. SFNameChange folds case, rejects patterns that leave the folder, matches the
 * stem against the specification pattern and builds the new name from the target pattern. With
 * "M*" and "*-G", M12.txt has the common part 12 and gives 12-G.txt. An empty result means a
 * rejected pattern or a No from the user, so the caller must test for it.
 */
#include "forms/output_names.h"

#include "common/name_pattern.h"
#include "common/sjis_text.h"
#include "common/unicode.h"

namespace kiran {
namespace {

// Letter case is folded for ASCII letters only, so the bytes of other
// characters are never touched.
std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

struct PatternParts {
    int kind;
    std::string_view prefix;
    std::string_view suffix;
};

// Splits at the first "*"; a later one stays in the suffix as an ordinary character. The parts are
// views into `pattern`, so that string must outlive them unchanged.
PatternParts SplitPattern(std::string_view pattern) {
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) return {-1, {}, {}};
    return {sKind(pattern), pattern.substr(0, star), pattern.substr(star + 1)};
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

int sKind(std::string_view pattern) {
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) return -1;
    if (star == 0) return pattern.size() == 1 ? 4 : 1;
    if (star + 1 == pattern.size()) return 2;
    return 3;
}

std::optional<std::string> SFNameChange(ProgramState& state, Ui& ui, std::string_view fileName,
                                        int kind, bool noExt) {
    // The stem is folded as well, so the match below ignores ASCII case.
    for (int i = kPatternApplication; i <= kPatternAbstract; ++i) {
        state.settings.fileNamePatterns[i] = UpperAscii(state.settings.fileNamePatterns[i]);
    }
    // A pattern from a hand-edited settings file could name a file in another folder.
    for (const int i : {static_cast<int>(kPatternDescription), kind}) {
        // The reference pattern is exempt from this test; the specification pattern is tested
        // whatever `kind` is.
        if (i == kPatternReference || !NamePatternLeavesFolder(state.settings.fileNamePatterns[i]))
            continue;
        ui.ShowMessage(kTitleKiran, Sj("環境設定のファイル名 ") +
                                        Utf8ToSjis(state.settings.fileNamePatterns[i]) +
                                        Sj(" に｢/｣｢\\｣｢..｣がありますので、作成を中止します"));
        return std::nullopt;
    }
    // The first dot divides the name: A1.b.txt has the stem A1 and the extension .b.txt, and a
    // name without a dot has an empty extension.
    const std::size_t dot = fileName.find('.');
    const std::string_view stem = fileName.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : fileName.substr(dot);
    const std::string upperStem = UpperAscii(stem);

    const std::string& specPattern = state.settings.fileNamePatterns[kPatternDescription];
    const PatternParts spec = SplitPattern(specPattern);
    const std::string_view upper(upperStem);
    std::string common;
    bool fits = true;
    switch (spec.kind) {
        case 1:
            fits = EndsWith(upper, spec.suffix);
            if (fits) common = upper.substr(0, upper.size() - spec.suffix.size());
            break;
        case 2:
            fits = sjis::StartsWith(upper, spec.prefix);
            if (fits) common = upper.substr(spec.prefix.size());
            break;
        case 3:
            // The length test keeps prefix and suffix from sharing bytes: for "AB*BC" the stem ABC
            // passes both end tests, and the length 3 - 2 - 2 would wrap around.
            fits = upper.size() >= spec.prefix.size() + spec.suffix.size() &&
                   sjis::StartsWith(upper, spec.prefix) && EndsWith(upper, spec.suffix);
            if (fits) {
                common = upper.substr(spec.prefix.size(),
                                      upper.size() - spec.prefix.size() - spec.suffix.size());
            }
            break;
        case 4:
            // This class takes the stem in its original case; the three above cut from the folded
            // one.
            common = stem;
            break;
        default:
            break;
    }
    if (!fits) {
        const std::string question = Sj("環境設定での明細書ファイル名") + Utf8ToSjis(specPattern) +
                                     Sj("と、") + Utf8ToSjis(upperStem) + Sj("の書式が合いません") +
                                     "\n" + Sj("作成しますか？");
        if (!ui.AskYesNo(kTitleKiran, question)) return std::nullopt;
        common = upperStem;
    }

    const PatternParts target = SplitPattern(state.settings.fileNamePatterns[kind]);
    std::string name;
    switch (target.kind) {
        case 1:
            name = common + std::string(target.suffix);
            break;
        case 2:
            name = std::string(target.prefix) + common;
            break;
        case 3:
            name = std::string(target.prefix) + common + std::string(target.suffix);
            break;
        case 4:
            name = common;
            break;
        default:
            // Without a "*" the pattern is appended to the whole stem: M12 with "-G" gives M12-G.
            name = upperStem + state.settings.fileNamePatterns[kind];
            break;
    }
    // The whole common part is kept: a shortened name would put a wrong
    // reference number into the form without anyone noticing.
    if (!noExt) name += extension;
    return name;
}

}  // namespace kiran
