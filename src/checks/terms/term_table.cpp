/*
 * Supplies the sets of spellings that count as one term whatever their readings: a built-in list
 * and the sets of a user's text file. The file is brought to UTF-8 as a whole and then read line
 * by line; a faulty line is left out and reported with its number, and the others still count.
 * ActiveVariantSets joins both sources into the list a scan works with. The order of that list
 * matters, because the scanner makes its keys and sorts its matches by set index.
 */
#include "checks/terms/term_table.h"

#include <unicode/utf8.h>

#include <fstream>
#include <sstream>

#include "common/unicode.h"

namespace kiran {
namespace {

bool IsValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

// Splits a line at blanks, tabs and slashes (half and full width).
std::vector<std::string> Spellings(const std::string& line) {
    std::vector<std::string> out;
    std::string current;
    const auto flush = [&] {
        // Separators in a row, or at either end of the line, yield no empty spellings.
        if (!current.empty()) out.push_back(current);
        current.clear();
    };
    for (std::size_t i = 0; i < line.size();) {
        const std::string_view rest = std::string_view(line).substr(i);
        bool separator = false;
        for (std::string_view mark : {"\xE3\x80\x80", "\xEF\xBC\x8F", " ", "\t", "/"}) {
            if (rest.substr(0, mark.size()) == mark) {
                flush();
                i += mark.size();
                separator = true;
                break;
            }
        }
        // Copying single bytes is enough, because in valid UTF-8 a separator's first byte cannot
        // occur inside another character. The line must therefore already be UTF-8.
        if (!separator) current += line[i++];
    }
    flush();
    return out;
}

std::string LineProblem(int lineNumber, const std::string& text) {
    return std::string(kUserVariantFile) + " " + std::to_string(lineNumber) + "行目: " + text;
}

}  // namespace

std::vector<VariantSet> BuiltInVariantSets() {
    // The first flag marks sets used only with the house style, the second ordinals that are
    // counted together with the part name after them.
    std::vector<VariantSet> sets = {
        {{"それぞれ", "夫々", "其々"}},
        // Kanji replaced by a kanji of the same sound, or by kana, in the
        // official lists and in chemical names; the dictionary reads each
        // pair as two words.
        {{"沈殿", "沈澱"}},
        {{"攪拌", "撹拌", "かく拌"}},
        {{"溶融", "熔融"}},
        {{"溶接", "熔接"}},
        {{"溶解", "熔解"}},
        {{"発酵", "醗酵"}},
        {{"蒸留", "蒸溜"}},
        {{"洗浄", "洗滌"}},
        {{"湾曲", "彎曲", "弯曲"}},
        {{"車両", "車輌"}},
        {{"掘削", "掘鑿"}},
        {{"防錆", "防銹"}},
        {{"ろ過", "濾過"}},
        {{"リン酸", "燐酸"}},
        {{"ヨウ素", "沃素"}},
        {{"ホウ素", "硼素"}},
        {{"フッ素", "弗素"}},
        {{"ケイ素", "珪素"}},
        {{"ヒ素", "砒素"}},
        {{"タンパク質", "たんぱく質", "蛋白質"}},
        {{"及び", "および"}, true},
        {{"又は", "または"}, true},
        {{"並びに", "ならびに"}, true},
        {{"若しくは", "もしくは"}, true},
        {{"且つ", "かつ"}, true},
        {{"又", "また"}, true},
    };
    // Ordinals of part names, in kanji and in full-width and half-width digits.
    const char* const kanji[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    const char* const wide[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
    for (int i = 0; i < 9; ++i) {
        // For i = 0 the set is 第一, 第１ and 第1. Only 1 to 9 are covered.
        sets.push_back({{std::string("第") + kanji[i], std::string("第") + wide[i],
                         "第" + std::to_string(i + 1)},
                        false,
                        true});
    }
    return sets;
}

UserVariantSets ReadUserVariantSets(const std::string& path) {
    UserVariantSets result;
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives no sets and no problem message.
    if (!in) return result;
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    // A byte order mark left in place would become part of the first spelling and hide a # at the
    // start of the file.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    // The encoding is chosen for the whole file: one malformed UTF-8 sequence anywhere makes all
    // of it read as Shift-JIS.
    if (!IsValidUtf8(text)) text = SjisToUtf8(text);
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        // The file is opened in binary mode, so the \r of a Windows line end is still there.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> spellings = Spellings(line);
        if (spellings.empty()) continue;
        // Checked after splitting, so blanks may stand before the #. A # in a later spelling is
        // ordinary text.
        if (spellings[0].rfind('#', 0) == 0 || spellings[0].rfind("＃", 0) == 0) continue;
        std::vector<std::string> distinct;
        bool bad = false;
        for (const std::string& spelling : spellings) {
            if (spelling.find("【") != std::string::npos ||
                spelling.find("】") != std::string::npos) {
                result.problems.push_back(
                    LineProblem(lineNumber, "「" + spelling + "」に【】は書けません"));
                bad = true;
                break;
            }
            // A character without a Windows-31J form does not survive the round trip. Such a
            // spelling could not match anyway, as the scanned lines are Windows-31J.
            if (SjisToUtf8(Utf8ToSjis(spelling)) != spelling) {
                result.problems.push_back(LineProblem(
                    lineNumber, "「" + spelling + "」には Shift-JIS にない文字があります"));
                bad = true;
                break;
            }
            bool seen = false;
            for (const std::string& other : distinct) seen = seen || other == spelling;
            if (!seen) distinct.push_back(spelling);
        }
        if (bad) continue;
        // Repeats are already removed, so モータ/モータ leaves one spelling and is reported.
        if (distinct.size() < 2) {
            result.problems.push_back(LineProblem(
                lineNumber, "異なる表記を２つ以上、空白か「/」で区切って書いてください"));
            continue;
        }
        result.sets.push_back({std::move(distinct)});
    }
    return result;
}

std::vector<VariantSet> ActiveVariantSets(bool houseStyle, const std::vector<VariantSet>& user) {
    std::vector<VariantSet> active;
    // The temporary list lives until the loop ends, so its sets can be moved out.
    for (VariantSet& set : BuiltInVariantSets()) {
        if (!set.houseStyle || houseStyle) active.push_back(std::move(set));
    }
    // User sets follow the built-in ones and are added whether or not the house style is on.
    active.insert(active.end(), user.begin(), user.end());
    return active;
}

}  // namespace kiran
