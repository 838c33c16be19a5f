#include "checks/terms/term_check.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "checks/task_start.h"
#include "checks/terms/term_analyzer.h"
#include "checks/terms/term_messages.h"
#include "checks/terms/term_options.h"
#include "checks/terms/term_reader.h"
#include "checks/terms/term_report.h"
#include "checks/terms/term_spelling.h"
#include "checks/terms/term_table.h"
#include "checks/terms/term_tally.h"
#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"

namespace kiran {
namespace {

// Rows listed under one term at most; the rest are counted in one line.
constexpr std::size_t kMaxRowsPerTerm = 1000;
// With more spellings to look for than this, every line is analysed again
// instead of being searched for them first.
constexpr std::size_t kMaxPrefilterSpellings = 64;

void WriteNote(Listing& listing, std::string_view code, const std::string& utf8) {
    listing.SetColor(colors::kRed);
    listing.ListLine(0, Utf8ToSjis(utf8));
    listing.SetColor(colors::kBlack);
    listing.NoteFinding(code, "_", 0, Utf8ToSjis(utf8), false);
}

// What a line must hold to hold a spelling in any of its forms: the spelling
// without its final hiragana (取付ける is written 取付け in 取付けられた).
std::string SearchedPart(std::string_view sjisSpelling) {
    std::size_t end = 0;
    std::size_t kept = 0;
    for (sjis::CharCursor cursor(sjisSpelling); !cursor.AtEnd();) {
        const sjis::CharRef ref = cursor.Next();
        end = ref.byteOffset + ref.bytes.size();
        const std::uint16_t code = ref.Code();
        if (code < 0x829F || code > 0x82F1) kept = end;
    }
    return std::string(sjisSpelling.substr(0, kept == 0 ? end : kept));
}

std::string TargetKey(std::string_view key, std::string_view sjis) {
    std::string target(key);
    target += '\0';
    target += sjis;
    return target;
}

struct TermRows {
    std::vector<TermRow> rows;
    std::size_t more = 0;  // rows beyond the listed ones
};

// Second reading: the rows of every less frequent spelling, by term.
std::vector<TermRows> CollectRows(const std::string& path, TermReader& reader,
                                  const std::vector<TermVariants>& variants) {
    std::unordered_map<std::string, std::size_t> targets;
    std::vector<std::string> spellings;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        for (const SpellingCount& spelling : variants[i].minority) {
            targets.emplace(TargetKey(variants[i].key, spelling.sjis), i);
            spellings.push_back(SearchedPart(spelling.sjis));
        }
    }
    const bool prefilter = spellings.size() <= kMaxPrefilterSpellings;
    // Bytes rather than characters: a spelling that stands in a line is also
    // in its bytes, and a line let through needlessly is only analysed again.
    const auto worth = [&](std::string_view line) {
        if (!prefilter) return true;
        return std::any_of(spellings.begin(), spellings.end(), [&](const std::string& spelling) {
            return line.find(spelling) != std::string_view::npos;
        });
    };
    std::vector<TermRows> rows(variants.size());
    std::string target;
    reader.Read(
        path, worth,
        [&](std::string_view line, const TermOccurrence& found, std::int32_t at,
            const std::string& label) {
            target = TargetKey(found.key, found.countedSjis);
            const auto hit = targets.find(target);
            if (hit == targets.end()) return;
            TermRows& term = rows[hit->second];
            if (term.rows.size() >= kMaxRowsPerTerm) {
                ++term.more;
                return;
            }
            term.rows.push_back(MakeTermRow(line, found.sjisOffset, found.sjis.size(), at, label));
        });
    return rows;
}

void WriteSummary(Listing& listing, std::size_t terms) {
    if (terms == 0) {
        listing.SetColor(colors::kOrange);
        listing.ListLine(0, Sj("表記ゆれはありません"));
    } else {
        listing.SetColor(colors::kMagenta);
        listing.ListLine(0, Sj("表記ゆれが") + sjis::NumText(static_cast<std::int64_t>(terms)) +
                                Sj("語 あります"));
    }
    listing.SetColor(colors::kBlack);
}

}  // namespace

void TermCheck(TaskContext& context) {
    RunTermCheck(context, TermOptionsOf(context.state, context.result));
}

void RunTermCheck(TaskContext& context, const TermOptions& options) {
    Listing& listing = context.listing;
    listing.SetTask(kTermsTaskName);
    listing.ResetErrorCount();
    // The old layout's listings stay as they were.
    if (!options.enabled) return;
    context.ui.SetBusy(true);
    WriteOwnTaskStart(context, kTermsTaskName);

    UserVariantSets user;
    if (!options.userFile.empty()) user = ReadUserVariantSets(options.userFile);
    for (const std::string& problem : user.problems)
        WriteNote(listing, term_codes::kUserFile, problem);
    std::string error;
    const std::unique_ptr<TermAnalyzer> analyzer = TermAnalyzer::Open(error, MayBeTerm);
    if (!analyzer) {
        WriteNote(listing, term_codes::kNoDictionary, error);
        return;
    }
    TermReader reader(*analyzer, ActiveVariantSets(options.houseStyle, user.sets),
                      options.ignoreChar, options.threads);
    TermTally tally;
    const bool read = reader.Read(
        context.result.workFile, [](std::string_view) { return true; },
        [&](std::string_view, const TermOccurrence& found, std::int32_t at,
            const std::string& label) {
            tally.Add(found.kind, found.key, found.countedSjis, found.countedUtf8, {at, label});
        });
    if (!read) return;
    // Every set of the table, on or off: an off house-style set keeps the
    // analyser from reporting its spellings.
    std::vector<VariantSet> allSets = ActiveVariantSets(true, user.sets);
    const std::vector<TermVariants> variants = tally.Variants(allSets);
    const std::vector<TermRows> rows = variants.empty()
                                           ? std::vector<TermRows>{}
                                           : CollectRows(context.result.workFile, reader, variants);
    for (std::size_t i = 0; i < variants.size(); ++i) {
        ReportVariants(listing, variants[i]);
        for (const TermRow& row : rows[i].rows) ListTermRow(listing, row);
        if (rows[i].more > 0) {
            const std::string more =
                Sj("ほか") + sjis::NumText(static_cast<std::int64_t>(rows[i].more)) + Sj("箇所");
            listing.ListLine(0, "          " + more);
            listing.NoteFinding(term_codes::kMorePlaces, "_", 0, more, false);
        }
        listing.Refresh();
    }
    WriteSummary(listing, variants.size());
}

}  // namespace kiran
