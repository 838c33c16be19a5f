/*
 * Tallies how a text uses its reference numerals, then reports numerals and names that contradict
 * each other or the legend. ReadLine takes the text line by line and fills shared tallies: the
 * uses of listed numerals, each accepted numeral with its names and first place, the order of
 * first appearance, and the pairs that share a name on one line. NameBeforeNumeral supplies the
 * part name by walking back from the numeral. Report lists its rows from those tallies alone, so
 * it has to come after the last ReadLine. Without legend entries the first two reports have
 * nothing to list, and the slip check falls back on the counts learned from the text.
 */
#include "checks/numerals/numeral_consistency.h"

#include "checks/numerals/numeral_messages.h"

#include <algorithm>
#include <unordered_set>

#include "checks/numerals/numeral_chars.h"
#include "checks/numerals/numeral_rules.h"
#include "checks/numerals/numeral_unlisted.h"
#include "checks/numerals/numeral_verdicts.h"
#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/layout.h"
#include "listing/listing.h"

namespace kiran {
namespace {

// Upper limit on the characters NameBeforeNumeral walks back. A run cut here still has a name
// character before it, so it does not count as plain.
constexpr int kMaxNameChars = 20;
// A numeral is proposed as the intended one only from this many uses on, so that one rare numeral
// is not explained by another.
constexpr int kSlipTargetUses = 3;
constexpr std::uint16_t kOpenParen = 0x8169;  // （
constexpr std::uint16_t kDai = 0x91E6;        // 第
constexpr std::uint16_t kWaveDash = 0x8160;   // ～

bool IsAsciiDigit(std::uint16_t code) { return code >= '0' && code <= '9'; }

// Accepts katakana, the long vowel mark, 々, kanji, and full-width Latin and Greek letters.
// Hiragana and digits are left out, and that is what ends the walk back: in は基板１０ it stops at は
// and yields 基板. The code must already be in full-width form.
bool IsNameChar(std::uint16_t wide) {
    return (wide >= 0x8340 && wide <= 0x8396) || wide == 0x815B || wide == 0x8158 ||
           (wide >= 0x889F && wide <= 0x9FFC) || (wide >= 0xE040 && wide <= 0xEAA4) ||
           (wide >= 0x8260 && wide <= 0x829A) || (wide >= 0x839F && wide <= 0x83D6);
}

// What may stand before a name that is not qualified by a clause: nothing,
// punctuation, a blank, a bracket, or a particle (と は を が に で も や へ).
bool StandsOnItsOwnAfter(std::uint16_t wide) {
    // The particle の is not among the cases: in ローラの軸２０ the name 軸 follows の, counts as qualified,
    // and stays out of the plain names that ReportTwoNumerals compares.
    switch (wide) {
        case 0:
        case 0x8140:  // 　
        case 0x8141:  // 、
        case 0x8142:  // 。
        case 0x8143:  // ，
        case 0x8144:  // ．
        case 0x8169:  // （
        case 0x816A:  // ）
        case 0x8175:  // 「
        case 0x8176:  // 」
        case 0x8178:  // 『
        case 0x816D:  // 〔
        case 0x82C6:  // と
        case 0x82CD:  // は
        case 0x82F0:  // を
        case 0x82AA:  // が
        case 0x82C9:  // に
        case 0x82C5:  // で
        case 0x82E0:  // も
        case 0x82E2:  // や
        case 0x82D6:  // へ
        case 0x8179:  // 【
        case 0x817A:  // 】
            return true;
        default:
            return false;
    }
}

// Words that point at a part already named; they are not part of its name.
struct Determiner {
    // Windows-31J, like the text it is compared with.
    std::string bytes;
    int chars = 0;
    std::uint16_t first = 0;  // code of its first character
};

const std::vector<Determiner>& Determiners() {
    // Converted from UTF-8 once, on the first call; the language guarantees a single
    // initialization even when threads arrive together.
    static const std::vector<Determiner> words = [] {
        std::vector<Determiner> list;
        // 各々 has to stand before 各: stripping 各 first would leave 々 at the head of the name.
        for (const char* utf8 : {"前記", "上記", "当該", "上述", "前述", "下記", "該", "各々", "各",
                                 "同", "両", "夫々", "所定"}) {
            std::string bytes = Sj(utf8);
            const int chars = static_cast<int>(sjis::CharCount(bytes));
            const std::uint16_t first = sjis::FirstCharCode(bytes);
            // The count and the first code are taken before this move, which gives the bytes away.
            list.push_back(Determiner{std::move(bytes), chars, first});
        }
        return list;
    }();
    return words;
}

// Finds or creates the value for a key. A std::string is built only for a new key, so the map's
// find must accept a string_view. A new count starts at zero, and `added` tells the caller to
// record the first place.
template <typename Map>
typename Map::mapped_type& CountIn(Map& map, std::string_view key, bool* added = nullptr) {
    auto found = map.find(key);
    if (added != nullptr) *added = found == map.end();
    if (found == map.end())
        found = map.emplace(std::string(key), typename Map::mapped_type{}).first;
    return found->second;
}

std::vector<std::string> CharsOf(std::string_view text) {
    std::vector<std::string> chars;
    sjis::CharCursor cursor(text);
    while (!cursor.AtEnd()) chars.emplace_back(cursor.Next().bytes);
    return chars;
}

std::string Joined(const std::vector<std::string>& chars) {
    std::string out;
    for (const std::string& c : chars) out += c;
    return out;
}

// Numerals the slipped one may have been meant as: one digit more (dropped),
// one doubled character less, or two neighbours swapped back.
std::vector<std::string> SlipTargets(std::string_view numeral) {
    // A numeral of n characters gives 10 × (n + 1) insertions plus one candidate for each
    // neighbouring pair. １２ gives 30 insertions, from ０１２ to １２９, and the swap ２１. Some candidates
    // repeat, １１２ for instance; ReportSlips is not disturbed, since it wants strictly more uses
    // than the best so far.
    const std::vector<std::string> chars = CharsOf(numeral);
    std::vector<std::string> targets;
    for (std::size_t at = 0; at <= chars.size(); ++at) {
        for (char digit = '0'; digit <= '9'; ++digit) {
            std::vector<std::string> longer = chars;
            longer.insert(longer.begin() + static_cast<std::ptrdiff_t>(at),
                          sjis::ToFullWidth(std::string(1, digit)));
            if (IsWideDigitCode(sjis::CharCode(longer.front()))) targets.push_back(Joined(longer));
        }
    }
    for (std::size_t at = 0; at + 1 < chars.size(); ++at) {
        if (chars[at] == chars[at + 1]) {
            std::vector<std::string> shorter = chars;
            // Removing either of two equal neighbours gives the same text: １１２ becomes １２.
            // Swapping them would only return the numeral itself.
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(at));
            targets.push_back(Joined(shorter));
        } else {
            std::vector<std::string> swapped = chars;
            std::swap(swapped[at], swapped[at + 1]);
            // Numerals start with a digit, so the swap of ２ａ into ａ２ is dropped.
            if (IsWideDigitCode(sjis::CharCode(swapped.front())))
                targets.push_back(Joined(swapped));
        }
    }
    return targets;
}

// Latin letters glued to the digits make a designation (ＮＭＣ６２２,
// 陰極材料ＮＭＣ３３３, ＳＵＳ３０４), not a part name.
bool IsDesignation(std::string_view name) {
    // The name must not be empty, or chars - 1 wraps round; ReadLine tests that first. Just the
    // last character decides, so Ｘ線源 remains a part name although it begins with a letter.
    const std::size_t chars = sjis::CharCount(name);
    const std::uint16_t last = sjis::CharCode(sjis::CharsFrom(name, chars - 1));
    return last >= 0x8260 && last <= 0x829A;
}

// Containment in either direction counts: ローラ goes with 押圧ローラ, but 押圧ローラ and 駆動ローラ are unrelated
// although they share a word.
bool Related(std::string_view a, std::string_view b) {
    return sjis::ContainsText(a, b) || sjis::ContainsText(b, a);
}

std::string DigitsOf(std::string_view numeral) {
    std::string digits;
    for (const std::string& c : CharsOf(numeral)) {
        if (IsWideDigitCode(sjis::CharCode(c))) digits += c;
    }
    return digits;
}

// Numerals that name related parts by the usual conventions: suffixes of one
// numeral (２０Ｌ, ２０Ｒ) and the same part in another embodiment (２０, １２０).
bool RelatedNumerals(std::string_view a, std::string_view b) {
    const std::string da = DigitsOf(a);
    const std::string db = DigitsOf(b);
    // ２０Ｌ and ２０Ｒ both reduce to ２０.
    if (da == db) return true;
    const std::string& shorter = da.size() <= db.size() ? da : db;
    const std::string& longer = da.size() <= db.size() ? db : da;
    // One numeral's digits end with the other's, as with １２０ and ２０. Choosing shorter and longer
    // by size keeps the subtraction from wrapping.
    if (longer.compare(longer.size() - shorter.size(), shorter.size(), shorter) == 0) return true;
    // Two full-width digits of two bytes each. This last test relates １２０ and ２２０, where neither
    // is the end of the other; the size tests keep the offsets from wrapping.
    constexpr std::size_t kTwoDigits = 4;  // bytes
    return da.size() >= kTwoDigits && db.size() >= kTwoDigits &&
           da.compare(da.size() - kTwoDigits, kTwoDigits, db, db.size() - kTwoDigits, kTwoDigits) ==
               0;
}

std::string WhereText(std::int32_t line) {
    const PagePosition where = PositionOf(line);
    return Sj("（") + sjis::NumText(where.page) + Sj("頁") + sjis::NumText(where.line) + Sj("行）");
}

// 二つ, 三つ ... 九つ, then 10個, 11個 ...
std::string CountWord(std::size_t count) {
    static const char* const kWords[] = {"二つ", "三つ", "四つ", "五つ",
                                         "六つ", "七つ", "八つ", "九つ"};
    // The table starts at two, hence the offset: a count of 3 reads kWords[1], 三つ.
    if (count >= 2 && count <= 9) return Sj(kWords[count - 2]);
    return sjis::NumText(static_cast<std::int64_t>(count)) + Sj("個");
}

std::string Quoted(std::string_view text) { return Sj("『") + std::string(text) + Sj("』"); }

}  // namespace

// Returns the part name that ends right before the numeral at the 1-based `pos`, as a view into
// the line's text. `plain` tells whether the name stands free of a qualifying clause. It is left
// untouched when no name is found, so the caller must preset it.
std::string_view NameBeforeNumeral(const CharTable& text, int pos, const FullWidthForm& fullWidth,
                                   bool* plain) {
    int end = pos - 1;
    // In 基板（１０） the name stands before the bracket, so one opening bracket is stepped over.
    if (fullWidth(text.CodeAt(end)) == kOpenParen) --end;
    int start = end + 1;
    while (start > 1 && end - start + 1 < kMaxNameChars &&
           IsNameChar(fullWidth(text.CodeAt(start - 1)))) {
        --start;
    }
    if (start > end) return {};
    const int runStart = start;
    // Repeats until a whole pass strips nothing, because the words can follow each other in an
    // order other than the table's. 各前記ローラ loses 各 in the first pass and 前記 in the second.
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const Determiner& word : Determiners()) {
            if (text.CodeAt(start) != word.first) continue;
            // The name must be longer than the word, so at least one character remains: 所定１０ keeps
            // 所定 as its name.
            if (end - start + 1 > word.chars && text.Mid(start, word.chars) == word.bytes) {
                start += word.chars;
                stripped = true;
            }
        }
    }
    // Measured from the run before stripping, so は前記ローラ１０ is judged by は and not by 記.
    int before = runStart - 1;  // the character before the name
    // Digits end the walk back, so in 第１ローラ１０ the run is just ローラ. Going back over １ to 第 makes
    // the name 第１ローラ. If a determiner was stripped, the digits do not touch the name and are left
    // alone.
    if (start == runStart && IsWideDigitCode(text.CodeAt(before))) {
        int digits = before;
        while (IsWideDigitCode(text.CodeAt(digits - 1))) --digits;
        // 第１～第３孔２１１、２１２、２１３ names three parts: the ordinal
        // belongs to none of the numerals alone.
        if (text.CodeAt(digits - 1) == kDai && !AfterAnotherOrdinal(text, digits - 1)) {
            start = digits - 1;
            before = start - 1;
        }
    }
    // If the digits before the name were not taken in as an ordinal, `before` is still a digit and
    // the name is not plain.
    if (plain != nullptr) *plain = StandsOnItsOwnAfter(fullWidth(text.CodeAt(before)));
    return text.Mid(start, end - start + 1);
}

ConsistencyCheck::ConsistencyCheck(const std::vector<NumeralEntry>& entries,
                                   const ListedNumerals& listed, const NumeralRules& rules,
                                   const FullWidthForm& fullWidth)
    : entries_(entries), listed_(listed), rules_(rules), fullWidth_(fullWidth) {}

// A legend numeral the text writes in half-width characters (基板10) is used
// too; it takes no further part in the checks.
void ConsistencyCheck::NoteHalfWidthUse(const CharTable& text, int pos) {
    // Collects the ASCII run, widens it and tries ever shorter beginnings against the list: 10a
    // with just １０ listed fails as １０ａ and then counts as １０. The count goes into legendUses_,
    // which both ReportUnused and the slip check read.
    int end = pos;
    while (end <= text.Length() && text.CodeAt(end) < 0x80 && IsNumAlphaCode(text.CodeAt(end))) {
        ++end;
    }
    const std::string wide = sjis::ToFullWidth(text.Mid(pos, end - pos));
    for (std::size_t chars = sjis::CharCount(wide); chars >= 1; --chars) {
        const std::string_view numeral = sjis::LeftChars(wide, chars);
        if (listed_.Contains(numeral)) {
            ++CountIn(legendUses_, numeral);
            return;
        }
    }
}

// A range written in the text (センサ４００ａ～４００ｃ, 歯２０～２３) uses the
// numerals between its ends too.
void ConsistencyCheck::NoteRangeUse(const CharTable& text, int start, int next) {
    // Applies when the wave dash follows the first numeral directly and a full-width digit follows
    // the dash.
    if (fullWidth_(text.CodeAt(next)) != kWaveDash || !IsWideDigitCode(text.CodeAt(next + 1))) {
        return;
    }
    const int lastStart = next + 1;
    int lastEnd = lastStart + 1;
    while (ContinuesNumeral(fullWidth_(text.CodeAt(lastEnd)), rules_)) ++lastEnd;
    const std::string first(text.Mid(start, next - start));
    const std::string last(text.Mid(lastStart, lastEnd - lastStart));
    for (const std::string& numeral : NumeralRange(first, last)) {
        // The ends are left out because ReadLine counts them itself, the first before this call
        // and the last when its scan gets there. For 歯２０～２３ this adds ２１ and ２２, if listed.
        if (numeral != first && numeral != last && listed_.Contains(numeral)) {
            ++CountIn(legendUses_, numeral);
        }
    }
}

std::string ConsistencyCheck::PairKey(std::string_view name, std::string_view a,
                                      std::string_view b) {
    // Sorting the numerals gives both orders of a pair one key. The line break, which a name
    // cannot hold, keeps the parts apart; without it １２ with １３ and １ with ２１３ would both read
    // １２１３.
    if (b < a) std::swap(a, b);
    return std::string(name) + '\n' + std::string(a) + '\n' + std::string(b);
}

// Adds one line to the tallies. The lines must come in text order, since the first places and
// order_ depend on it, and `verdicts` must already have been started on this same line.
void ConsistencyCheck::ReadLine(const CharTable& text, NumeralVerdicts& verdicts,
                                const CharLayoutLines& where) {
    std::vector<std::pair<std::string_view, std::string_view>>& plainOnLine = plainOnLine_;
    // The entries are views into the current line's text, so none may survive into the next call.
    plainOnLine.clear();
    // Only digits start anything here: the scan jumps from one to the next.
    for (int pos = text.NextDigit(1, true); pos <= text.Length();
         pos = text.NextDigit(pos + 1, true)) {
        // After a half-width 10 the scan arrives at the 0, which must not be read as a numeral of
        // its own.
        if (IsAnyDigitCode(text.CodeAt(pos - 1))) continue;
        if (IsAsciiDigit(text.CodeAt(pos))) {
            NoteHalfWidthUse(text, pos);
            continue;
        }
        if (!IsWideDigitCode(text.CodeAt(pos))) continue;
        const int listedLength = verdicts.LongestListedAt(pos);
        // Counted ahead of the tests below, so a listed numeral that they reject is still not
        // reported as unused.
        if (listedLength > 0) ++CountIn(legendUses_, text.Mid(pos, listedLength));
        int next = pos + 1;
        while (ContinuesNumeral(fullWidth_(text.CodeAt(next)), rules_)) ++next;
        // The listed form can reach further than the run found by the rules; the longer of the two
        // is the numeral.
        next = std::max(next, pos + listedLength);
        const int start = pos;
        // Puts the scan on the numeral's last character, so that every `continue` below resumes
        // behind it.
        pos = next - 1;
        if (listedLength > 0) NoteRangeUse(text, start, next);
        if (listedLength == 0 && next - start < 2) continue;  // a single digit
        // The text runs on past the listed form, or nothing is listed here. With １０ listed, １０ａ is
        // judged as a whole, as an unlisted numeral. In the other branch the numeral is exactly
        // the listed one and is rejected only by its surroundings.
        if (listedLength < next - start) {
            if (!verdicts.StandsAsNumeral(start, next)) continue;
        } else {
            const std::uint16_t prev = fullWidth_(text.CodeAt(start - 1));
            if (rules_.notBefore.Contains(prev)) continue;
            // A numeral right after an opening bracket is exempt from the test on the following
            // character.
            if (prev != kOpenParen && rules_.notAfter.Contains(fullWidth_(text.CodeAt(next)))) {
                continue;
            }
            if (verdicts.LabelOrUnitAround(start, next)) continue;
            if (verdicts.InsideFormula(start, next)) continue;
        }
        const std::string_view numeral = text.Mid(start, next - start);
        bool added = false;
        NumeralUse& use = CountIn(numerals_, numeral, &added);
        if (added) {
            // The reports walk this list, so their rows follow the first appearance in the text
            // and not the order of the map's keys.
            order_.emplace_back(numeral);
            use.first = where(start);
        }
        ++use.count;
        bool plain = false;
        const std::string_view name = NameBeforeNumeral(text, start, fullWidth_, &plain);
        // The use is already counted, so a numeral without a usable name still weighs in the
        // comparisons of counts.
        if (name.empty() || IsDesignation(name)) continue;
        if (plain) plainOnLine.emplace_back(name, numeral);
        // `names` serves ReportTwoNames and the slip check; the stricter `plainNames` serves
        // ReportTwoNumerals, where a qualified name could mean another part.
        for (auto* names : {&use.names, plain ? &use.plainNames : nullptr}) {
            if (names == nullptr) continue;
            bool first = false;
            NameUse& nameUse = CountIn(*names, name, &first);
            if (first) nameUse.first = where(start);
            ++nameUse.count;
        }
    }
    // ローラ１０とローラ２０ on one line shows two parts that share a name on purpose. The pair is remembered
    // so that ReportTwoNumerals passes over it.
    for (std::size_t i = 0; i < plainOnLine.size(); ++i) {
        for (std::size_t j = i + 1; j < plainOnLine.size(); ++j) {
            if (plainOnLine[i].first == plainOnLine[j].first &&
                plainOnLine[i].second != plainOnLine[j].second) {
                together_.insert(
                    PairKey(plainOnLine[i].first, plainOnLine[i].second, plainOnLine[j].second));
            }
        }
    }
}

// The first entry with this numeral decides. The result is empty when there is no such entry or
// when the entry has no name.
std::string ConsistencyCheck::LegendName(std::string_view numeral) const {
    for (const NumeralEntry& entry : entries_) {
        if (entry.numeral == numeral) return entry.name;
    }
    return {};
}

void ConsistencyCheck::ReportUnused(Listing& listing) const {
    // A range "２０～２５" of the legend is used when one of its numerals is
    // (the text may write it as a range too).
    std::unordered_set<int> usedRanges;
    for (const NumeralEntry& entry : entries_) {
        // Range 0 marks an entry outside any range. It must not enter the set, or one used entry
        // would excuse all the other single ones.
        if (entry.range != 0 && legendUses_.count(entry.numeral) != 0)
            usedRanges.insert(entry.range);
    }
    std::vector<std::string_view> reported;
    for (const NumeralEntry& entry : entries_) {
        if (legendUses_.count(entry.numeral) != 0) continue;
        if (usedRanges.count(entry.range) != 0) continue;
        // A numeral listed twice is reported once, at its first entry.
        if (std::find(reported.begin(), reported.end(), entry.numeral) != reported.end()) continue;
        reported.push_back(entry.numeral);
        const std::string label =
            entry.name.empty() ? entry.numeral : entry.numeral + Sj("　") + entry.name;
        listing.ReportLine(numeral_codes::kUnused,
                           Sj("【符号の説明】の") + Quoted(label) + Sj("は本文で使われていません"),
                           "**" + entry.numeral, entry.line);
    }
}

void ConsistencyCheck::ReportLegendTwice(Listing& listing) const {
    std::unordered_map<std::string_view, const NumeralEntry*> seen;
    for (const NumeralEntry& entry : entries_) {
        // try_emplace keeps the first entry, so each later one is compared with that and not with
        // its predecessor.
        auto [it, first] = seen.try_emplace(entry.numeral, &entry);
        if (first || it->second->name == entry.name) continue;
        listing.ReportLine(numeral_codes::kTwoNames,
                           Sj("【符号の説明】で") + Quoted(entry.numeral) + Sj("が") +
                               Quoted(it->second->name) + Sj("と") + Quoted(entry.name) +
                               Sj("の二つの名前になっています"),
                           "**" + entry.numeral, entry.line);
    }
}

void ConsistencyCheck::ReportTwoNames(Listing& listing) const {
    for (const std::string& numeral : order_) {
        // A listed numeral's names are compared with the legend line by line.
        if (listed_.Contains(numeral)) continue;
        const NumeralUse& use = numerals_.at(numeral);
        std::vector<std::pair<std::int32_t, std::string>> names;
        for (const auto& [name, nameUse] : use.names) names.emplace_back(nameUse.first, name);
        // Sorts by first line and then by the name's bytes, so the earliest name becomes the
        // reference.
        std::sort(names.begin(), names.end());
        // Names of one part: one contains the other (ローラ, 押圧ローラ).
        std::vector<std::pair<std::int32_t, std::string>> distinct;
        for (const auto& named : names) {
            const bool known = std::any_of(distinct.begin(), distinct.end(), [&](const auto& d) {
                return Related(d.second, named.second);
            });
            // With ローラ, 押圧ローラ and 軸 in this order, the second is absorbed by the first and 軸 is
            // kept, which makes two names.
            if (!known) distinct.push_back(named);
        }
        if (distinct.size() < 2) continue;
        std::string message = Quoted(numeral) + Sj("が");
        for (std::size_t i = 0; i < distinct.size(); ++i) {
            if (i > 0) message += Sj("と");
            message += Quoted(distinct[i].second) + WhereText(distinct[i].first);
        }
        message += Sj("の") + CountWord(distinct.size()) + Sj("の名前で書かれています");
        // Placed at the second distinct name, the point where the text first departs from the
        // earlier one.
        listing.ReportLine(numeral_codes::kNamedTwice, message, "**" + numeral, distinct[1].first);
    }
}

// Looks for numerals that are probably mistyped forms of a much used one, and returns them so that
// ReportTwoNumerals can leave them out.
std::vector<std::string> ConsistencyCheck::ReportSlips(Listing& listing) const {
    const bool legend = !entries_.empty();
    std::vector<std::string> slips;
    for (const std::string& numeral : order_) {
        const NumeralUse& use = numerals_.at(numeral);
        // Without a legend only a numeral written once can be the slip.
        if (legend ? listed_.Contains(numeral) : use.count != 1) continue;
        // Without a name there is nothing to tie the numeral to its target's part.
        if (use.names.empty()) continue;
        std::string best;
        int bestUses = 0;
        for (const std::string& target : SlipTargets(numeral)) {
            int uses = 0;
            if (legend) {
                const auto found = legendUses_.find(target);
                uses = listed_.Contains(target) && found != legendUses_.end() ? found->second : 0;
            } else {
                const auto found = numerals_.find(target);
                uses = found != numerals_.end() ? found->second.count : 0;
            }
            // The target needs at least three uses, more than the suspect and more than the best
            // so far. If ローラ１２ occurs once and ローラ１２０ five times, inserting ０ finds １２０ with 5
            // uses. A later candidate with 5 uses does not displace it.
            if (uses < kSlipTargetUses || uses <= use.count || uses <= bestUses) continue;
            // The slipped numeral must be written after the same part's name.
            std::vector<std::string> targetNames;
            if (legend) targetNames.push_back(LegendName(target));
            const auto learned = numerals_.find(target);
            if (learned != numerals_.end()) {
                for (const auto& named : learned->second.names) targetNames.push_back(named.first);
            }
            const bool sameName =
                std::any_of(use.names.begin(), use.names.end(), [&](const auto& n) {
                    return std::any_of(
                        targetNames.begin(), targetNames.end(),
                        [&](const std::string& t) { return !t.empty() && Related(n.first, t); });
                });
            if (!sameName) continue;
            // Recorded only after the names agree, so a frequent numeral of another part cannot
            // shut out the right target.
            best = target;
            bestUses = uses;
        }
        if (best.empty()) continue;
        slips.push_back(numeral);
        listing.ReportLine(numeral_codes::kDigitSlip,
                           Quoted(numeral) + Sj("は") + Quoted(best) + Sj("の誤りではありませんか"),
                           "**" + numeral, use.first);
    }
    return slips;
}

void ConsistencyCheck::ReportTwoNumerals(Listing& listing,
                                         const std::vector<std::string>& slips) const {
    struct Numbered {
        std::string numeral;
        std::int32_t first;
    };
    std::map<std::string, std::vector<Numbered>> byName;
    // byName is sorted by key; this list keeps the names in the order in which the numerals bring
    // them up.
    std::vector<std::string> nameOrder;
    for (const std::string& numeral : order_) {
        if (std::find(slips.begin(), slips.end(), numeral) != slips.end()) continue;
        for (const auto& [name, nameUse] : numerals_.at(numeral).plainNames) {
            // One-character names such as 孔 or 軸 are too general to show that two numerals mean
            // one part.
            if (sjis::CharCount(name) < 2) continue;
            auto& list = byName[name];
            if (list.empty()) nameOrder.push_back(name);
            list.push_back(Numbered{numeral, nameUse.first});
        }
    }
    for (const std::string& name : nameOrder) {
        const std::vector<Numbered>& list = byName.at(name);
        for (std::size_t i = 0; i < list.size(); ++i) {
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                const Numbered& a = list[i];
                const Numbered& b = list[j];
                if (RelatedNumerals(a.numeral, b.numeral)) continue;
                // When the legend lists both numerals, it already declares them separate.
                if (listed_.Contains(a.numeral) && listed_.Contains(b.numeral)) continue;
                if (together_.count(PairKey(name, a.numeral, b.numeral)) != 0) continue;
                // Two parts of one name are each named several times; a stray
                // numeral is written once, beside a numeral used again.
                const int usesA = numerals_.at(a.numeral).count;
                const int usesB = numerals_.at(b.numeral).count;
                // The counts cover all uses of a numeral, not just those after this name. ３０ used
                // four times and ４５ once are reported; two numerals used twice each are taken as
                // two parts.
                if (std::min(usesA, usesB) != 1 || std::max(usesA, usesB) < 2) continue;
                // `later` is the numeral used once, wherever it stands in the text, and the row is
                // placed at its line.
                const Numbered& later = usesA == 1 ? a : b;
                const Numbered& earlier = usesA == 1 ? b : a;
                listing.ReportLine(numeral_codes::kTwoNumerals,
                                   Quoted(name) + Sj("に") + Quoted(earlier.numeral) +
                                       WhereText(earlier.first) + Sj("と") + Quoted(later.numeral) +
                                       WhereText(later.first) + Sj("の二つの符号が付いています"),
                                   "**" + name, later.first);
                // Ends the outer loop as well, since `break` leaves just the inner one.
                i = list.size();  // once per name
                break;
            }
        }
    }
}

void ConsistencyCheck::Report(Listing& listing) const {
    ReportUnused(listing);
    ReportLegendTwice(listing);
    ReportTwoNames(listing);
    // Slips are found first and handed on, so that the same stray numeral is not reported again as
    // a second numeral of its part.
    const std::vector<std::string> slips = ReportSlips(listing);
    ReportTwoNumerals(listing, slips);
}

}  // namespace kiran
