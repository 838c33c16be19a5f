#include "checks/numerals/numeral_list.h"

#include <algorithm>

#include "checks/numerals/numeral_chars.h"
#include "checks/numerals/numeral_words.h"
#include "common/sjis_text.h"
#include "common/width.h"
#include "document/heading.h"
#include "document/layout.h"
#include "document/line_reader.h"

namespace kiran {
namespace {

constexpr std::uint16_t kIdeographicComma = 0x8141;  // 、
constexpr std::uint16_t kWideComma = 0x8143;         // ，
constexpr std::uint16_t kHalfComma = 0xA4;           // ､
constexpr std::uint16_t kWideOpenParen = 0x8169;     // （
constexpr std::size_t kMaxNameBytes = 80;

bool IsGroupComma(std::uint16_t code) {
    return code == kIdeographicComma || code == kHalfComma || code == kWideComma || code == ',';
}

bool IsBlank(std::uint16_t code) { return code == ' ' || code == 0x8140; }

// Between numeral and name in today's legends: ： : … ‥ ・ and the dashes ― ─.
bool IsNameSeparator(std::uint16_t code) {
    return code == 0x8146 || code == ':' || code == 0x8163 || code == 0x8164 || code == 0x8145 ||
           code == 0x815C || code == 0x849F || code == '\t';
}

// After a blank inside a name: does a further entry start here ("２０　ローラ",
// "２０：ローラ")? A numeral starting with a digit, then a blank or separator.
bool StartsEntry(std::string_view rest) {
    sjis::CharCursor cursor(rest);
    while (!cursor.AtEnd()) {
        const std::uint16_t code = cursor.Next().Code();
        if (IsBlank(code) || code == '\t') continue;
        if (!IsAnyDigitCode(code)) return false;
        while (!cursor.AtEnd()) {
            const std::uint16_t after = cursor.Next().Code();
            if (IsNumAlphaCode(after) || after == 0x818C || after == 0x818D) continue;
            return IsBlank(after) || IsNameSeparator(after) || IsNumeralEndChrCode(after);
        }
        return false;
    }
    return false;
}

constexpr std::uint16_t kFullStop = 0x8142;  // 。

// The name cut before its bracket: "基板（上側）" gives 基板. With both kinds
// of bracket the cut is before the later one.
std::string_view CutAtBracket(std::string_view name) {
    const std::size_t wide = sjis::FindText(name, "\x81\x69");
    const std::size_t narrow = sjis::FindText(name, "(");
    std::size_t cut = narrow;
    if (wide != std::string_view::npos && narrow != std::string_view::npos) {
        cut = std::max(wide, narrow);
    } else if (wide != std::string_view::npos) {
        cut = wide;
    }
    if (cut == std::string_view::npos) return name;
    // A blank left before the bracket is not part of the name.
    return sjis::TrimAllBlanks(name.substr(0, cut));
}

constexpr std::size_t kMaxRange = 50;

// "１０Ａ～１０Ｃ" gives １０Ａ, １０Ｂ, １０Ｃ and "２０～２３" gives ２０ to ２３:
// both ends of one length that differ in their last character only. Any
// other numeral with "～" gives its two ends; a numeral without it, itself.
std::vector<std::string> RangeOf(const std::string& numeral) {
    const std::size_t wave = sjis::FindText(numeral, "\x81\x60");
    if (wave == std::string::npos) return {numeral};
    const std::string first = numeral.substr(0, wave);
    const std::string last = numeral.substr(wave + 2);
    if (first.empty() || last.empty()) return {first.empty() ? last : first};
    return NumeralRange(first, last);
}

}  // namespace

std::vector<std::string> NumeralRange(const std::string& first, const std::string& last) {
    const auto digitsValue = [](const std::string& text) -> long {
        if (text.empty() || text.size() > 12 || !sjis::IsAllDoubleByte(text)) return -1;
        long value = 0;
        for (std::size_t at = 0; at < text.size(); at += 2) {
            const std::uint16_t code = sjis::CharCode(text.substr(at, 2));
            if (!IsWideDigitCode(code)) return -1;
            value = value * 10 + (code - 0x824F);
        }
        return value;
    };
    const long low = digitsValue(first);
    const long high = digitsValue(last);
    if (low >= 0 && high > low && high - low < static_cast<long>(kMaxRange) &&
        first.substr(0, 2) != "\x82\x4f") {
        std::vector<std::string> all;
        for (long value = low; value <= high; ++value) all.push_back(sjis::WideNumText(value));
        return all;
    }
    const std::size_t chars = sjis::CharCount(first);
    if (chars == sjis::CharCount(last) &&
        sjis::LeftChars(first, chars - 1) == sjis::LeftChars(last, chars - 1)) {
        const std::uint16_t from = sjis::CharCode(sjis::CharsFrom(first, chars - 1));
        const std::uint16_t to = sjis::CharCode(sjis::CharsFrom(last, chars - 1));
        if (from < to && static_cast<std::size_t>(to - from) < kMaxRange &&
            sjis::IsAllDoubleByte(first)) {
            std::vector<std::string> all;
            const std::string stem(sjis::LeftChars(first, chars - 1));
            for (std::uint16_t code = from; code <= to; ++code) {
                all.push_back(stem + sjis::CodeToChar(code));
            }
            return all;
        }
    }
    return {first, last};
}

void NumeralListReader::StoreNumeral(std::string numeral) {
    if (!separators_) {
        entries_.push_back(NumeralEntry{std::move(numeral), {}, layoutLine_});
        return;
    }
    // Today's legends: the text writes full-width numerals, and a range
    // "１０Ａ～１０Ｃ" lists every numeral in it.
    numeral = sjis::ToFullWidth(numeral);
    const std::vector<std::string> range = RangeOf(numeral);
    if (range.size() > 1 && groupStart_ == 0) groupStart_ = entries_.size() + 1;
    const int rangeNumber = range.size() > 1 ? ++ranges_ : 0;
    for (const std::string& each : range) {
        entries_.push_back(NumeralEntry{each, {}, layoutLine_, rangeNumber});
    }
}

void NumeralListReader::FinishName(std::string_view text) {
    if (text.size() > kMaxNameBytes) text = {};
    std::string_view trimmed = sjis::TrimAllBlanks(text);
    const std::size_t chars = sjis::CharCount(trimmed);
    if (separators_ && chars > 0 &&
        sjis::CharCode(sjis::CharsFrom(trimmed, chars - 1)) == kFullStop) {
        trimmed = sjis::TrimAllBlanks(sjis::LeftChars(trimmed, chars - 1));
    }
    const std::string name(CutAtBracket(trimmed));
    // The name closes its group. A numeral that does not start with a digit
    // (ａ, Ａ１) is no reference numeral and is dropped, also inside a group,
    // so that the name of a later entry never reaches it or its group.
    const std::size_t first = groupStart_ != 0 ? groupStart_ - 1 : entries_.size() - 1;
    groupStart_ = 0;
    std::size_t kept = first;
    for (std::size_t index = first; index < entries_.size(); ++index) {
        const std::string_view numeral = entries_[index].numeral;
        const std::uint16_t lead =
            numeral.empty() ? 0
                            : sjis::CharCode(numeral.substr(0, sjis::CharByteLength(numeral, 0)));
        if (!IsAnyDigitCode(lead)) continue;
        if (kept != index) entries_[kept] = std::move(entries_[index]);
        entries_[kept++].name = name;
    }
    entries_.resize(kept);
}

bool NumeralListReader::IsNumeralChar(std::uint16_t code) const {
    // Today's legends also write primes: １０′, １０″.
    return IsNumAlphaCode(code) || (separators_ && (code == 0x818C || code == 0x818D));
}

void NumeralListReader::ReadEntryLine(std::string_view text, std::int32_t layoutLine) {
    layoutLine_ = layoutLine;
    enum State { kSkip, kNumeral, kGroup, kBeforeName, kName };
    State state = kSkip;
    std::string pending;
    sjis::CharCursor cursor(text);
    while (!cursor.AtEnd()) {
        const sjis::CharRef ch = cursor.Next();
        const std::uint16_t code = ch.Code();
        switch (state) {
            case kSkip:
                if (IsNumeralChar(code)) {
                    pending.assign(ch.bytes);
                    state = kNumeral;
                }
                break;
            case kNumeral:
                if (IsNumeralChar(code)) {
                    pending.append(ch.bytes);
                } else if (IsGroupComma(code)) {
                    StoreNumeral(std::move(pending));
                    groupStart_ = entries_.size();
                    pending.clear();
                    state = kGroup;
                } else {
                    StoreNumeral(std::move(pending));
                    pending.clear();
                    state = kBeforeName;
                }
                break;
            case kGroup:
                if (pending.empty() && IsBlank(code)) {
                    // "１０、　１１": a blank after the comma does not end the group.
                } else if (IsNumeralChar(code)) {
                    pending.append(ch.bytes);
                } else if (IsGroupComma(code) || code == '(' || code == kWideOpenParen) {
                    StoreNumeral(std::move(pending));
                    pending.clear();
                } else {
                    StoreNumeral(std::move(pending));
                    pending.clear();
                    state = kBeforeName;
                }
                break;
            case kBeforeName:
                if (separators_ && IsNameSeparator(code)) break;
                if (!IsBlank(code) && !IsNumeralEndChrCode(code)) {
                    pending.assign(ch.bytes);
                    state = kName;
                }
                break;
            case kName:
                // A blank before another entry ends the name, as its end character does.
                if (IsNumeralEndChrCode(code) || (separators_ && (IsBlank(code) || code == '\t') &&
                                                  StartsEntry(text.substr(cursor.ByteOffset())))) {
                    FinishName(pending);
                    pending.clear();
                    state = kSkip;
                } else {
                    pending.append(ch.bytes);
                }
                break;
        }
    }
    // A numeral with nothing after it on its line is dropped with the pending text.
    if (state == kName) FinishName(pending);
}

NumeralList ReadNumeralList(LineReader& reader, const NumeralWords& words, bool layoutCurrent) {
    NumeralList list;
    NumeralListReader entries(layoutCurrent);
    bool inSection = false;
    std::string line;
    LayoutCounter layout;
    while (reader.ReadLine(line)) {
        layout.Advance(line.size());
        const std::int32_t at = layout.LayoutLine();
        const HeadingSplit split = SplitHeading(line);
        const bool paragraphNumber =
            layoutCurrent && !split.headName.empty() &&
            sjis::IsWideDigitCode(sjis::CharCode(sjis::LeftChars(split.headName, 1)));
        if (split.IsTag() && inSection && paragraphNumber) {
            entries.ReadEntryLine(split.headAfter, at);
        } else if (split.IsTag()) {
            inSection = split.headName == words.listHeading;
            if (inSection) {
                list.found = true;
                entries.ReadEntryLine(split.headAfter, at);
            }
        } else if (inSection) {
            entries.ReadEntryLine(line, at);
        }
    }
    list.entries = entries.TakeEntries();
    return list;
}

}  // namespace kiran
