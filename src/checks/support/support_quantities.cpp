/*
 * Finds the numbers with units in a text of normalized codes and turns each into a unit class and
 * a canonical value, both plain strings that can be compared. The constructor converts the tables
 * and word lists into codes, longest word first. Find walks the text, reads a number and its unit,
 * and follows connecting words to the next number, so that a range or list becomes one Quantity.
 * The chosen reading decides which connectors count and whether a letter unit standing alone is
 * kept. StatedKeys and ClaimedKeys then give the strings on which a stated and a claimed value
 * meet.
 */
#include "checks/support/support_quantities.h"

#include <algorithm>

#include "checks/support/support_text.h"

namespace kiran {
namespace {

// One spelling of a unit. Values compare only within one unitClass, after exponent has been added
// to their power of ten: ５ｍｍ and ０．５ｃｍ both end as class m with 5e-3, while ６０秒 and １分 stay apart.
struct UnitRow {
    const char* text;  // UTF-8, full-width
    const char* unitClass;
    int exponent;
    bool ambiguous;
};

// Units a limit is written with. A letter alone (ｍ, Ａ, Ｈ ...) is also the
// suffix of a reference sign (１０Ａ): a claim gives it only as a limit or a
// range. Compounds (ｇ／ｃｍ３, ｍＰａ・ｓ) are read from these parts.
constexpr UnitRow kUnits[] = {
    // length
    {"ｐｍ", "m", -12, false},
    {"ｎｍ", "m", -9, false},
    {"μｍ", "m", -6, false},
    {"ｕｍ", "m", -6, false},
    {"ｍｍ", "m", -3, false},
    {"ｃｍ", "m", -2, false},
    {"ｍ", "m", 0, true},
    {"ｋｍ", "m", 3, false},
    {"Å", "m", -10, false},
    {"ミクロン", "m", -6, false},
    {"ナノメートル", "m", -9, false},
    {"マイクロメートル", "m", -6, false},
    {"ミリメートル", "m", -3, false},
    {"センチメートル", "m", -2, false},
    {"メートル", "m", 0, false},
    {"インチ", "inch", 0, false},
    // areas and volumes keep their own names
    {"ｎｍ２", "nm2", 0, false},
    {"μｍ２", "um2", 0, false},
    {"ｍｍ２", "mm2", 0, false},
    {"ｃｍ２", "cm2", 0, false},
    {"ｍ２", "m2", 0, false},
    {"ｍｍ３", "mm3", 0, false},
    {"ｃｍ３", "cm3", 0, false},
    {"ｍ３", "m3", 0, false},
    {"ｃｃ", "cm3", 0, false},
    {"ｍＬ", "L", -3, false},
    {"ｍｌ", "L", -3, false},
    {"μＬ", "L", -6, false},
    {"μｌ", "L", -6, false},
    {"Ｌ", "L", 0, true},
    // mass and amount
    {"ｎｇ", "g", -9, false},
    {"μｇ", "g", -6, false},
    {"ｍｇ", "g", -3, false},
    {"ｇ", "g", 0, true},
    {"ｋｇ", "g", 3, false},
    {"ｍｏｌ", "mol", 0, false},
    {"ｍｍｏｌ", "mol", -3, false},
    {"μｍｏｌ", "mol", -6, false},
    // shares
    {"質量部", "parts", 0, false},
    {"重量部", "parts", 0, false},
    {"ｐｐｍ", "ppm", 0, false},
    {"質量ｐｐｍ", "ppm", 0, false},
    {"重量ｐｐｍ", "ppm", 0, false},
    {"ｐｐｂ", "ppb", 0, false},
    {"倍", "times", 0, false},
    // temperature, time, angle
    {"℃", "C", 0, false},
    {"°Ｃ", "C", 0, false},
    {"゜Ｃ", "C", 0, false},
    {"Ｋ", "K", 0, true},
    {"度", "deg", 0, true},
    {"°", "deg", 0, false},
    {"ｎｓ", "s", -9, false},
    {"μｓ", "s", -6, false},
    {"ｍｓ", "s", -3, false},
    {"秒", "s", 0, false},
    {"秒間", "s", 0, false},
    {"ｓｅｃ", "s", 0, false},
    {"分", "min", 0, false},
    {"分間", "min", 0, false},
    {"ｍｉｎ", "min", 0, false},
    {"時間", "h", 0, false},
    {"ｈｒ", "h", 0, false},
    {"ｈ", "h", 0, true},
    // mechanics and electricity
    {"Ｐａ", "Pa", 0, false},
    {"ｍＰａ", "Pa", -3, false},
    {"ｈＰａ", "Pa", 2, false},
    {"ｋＰａ", "Pa", 3, false},
    {"ＭＰａ", "Pa", 6, false},
    {"ＧＰａ", "Pa", 9, false},
    {"ｂａｒ", "bar", 0, false},
    {"ａｔｍ", "atm", 0, false},
    {"Ｔｏｒｒ", "Torr", 0, false},
    {"ｍｍＨｇ", "mmHg", 0, false},
    {"ｐｓｉ", "psi", 0, false},
    {"Ｎ", "N", 0, true},
    {"ｍＮ", "N", -3, false},
    {"ｋＮ", "N", 3, false},
    {"ｇｆ", "gf", 0, false},
    {"ｋｇｆ", "gf", 3, false},
    {"Ｊ", "J", 0, true},
    {"ｍＪ", "J", -3, false},
    {"ｋＪ", "J", 3, false},
    {"ｅＶ", "eV", 0, false},
    {"ｋｅＶ", "eV", 3, false},
    {"ｃａｌ", "cal", 0, false},
    {"ｋｃａｌ", "cal", 3, false},
    {"Ｗ", "W", 0, true},
    {"ｍＷ", "W", -3, false},
    {"ｋＷ", "W", 3, false},
    {"ＭＷ", "W", 6, false},
    {"Ｖ", "V", 0, true},
    {"ｍＶ", "V", -3, false},
    {"ｋＶ", "V", 3, false},
    {"Ａ", "A", 0, true},
    {"μＡ", "A", -6, false},
    {"ｍＡ", "A", -3, false},
    {"ｋＡ", "A", 3, false},
    {"Ω", "ohm", 0, false},
    {"ｍΩ", "ohm", -3, false},
    {"ｋΩ", "ohm", 3, false},
    {"ＭΩ", "ohm", 6, false},
    {"ｐＦ", "F", -12, false},
    {"ｎＦ", "F", -9, false},
    {"μＦ", "F", -6, false},
    {"Ｈｚ", "Hz", 0, false},
    {"ｋＨｚ", "Hz", 3, false},
    {"ＭＨｚ", "Hz", 6, false},
    {"ＧＨｚ", "Hz", 9, false},
    {"ｒｐｍ", "rpm", 0, false},
    {"ｄＢ", "dB", 0, false},
    {"ｌｘ", "lx", 0, false},
    {"ｃｄ", "cd", 0, false},
    {"ｄｐｉ", "dpi", 0, false},
    {"ｐｐｉ", "ppi", 0, false},
    {"Ｈ", "H", 0, true},  // pencil hardness
    {"ｍｏｌ／Ｌ", "mol/L", 0, false},
};

// Kinds of percentage: each states a value of its own kind and of a bare ％.
struct PercentRow {
    const char* text;
    const char* unitClass;
};
constexpr PercentRow kPercents[] = {
    {"％", "%"},
    {"質量％", "mass%"},
    {"重量％", "mass%"},
    {"ｗｔ％", "mass%"},
    {"ｗｔ．％", "mass%"},
    {"質量パーセント", "mass%"},
    {"重量パーセント", "mass%"},
    {"体積％", "vol%"},
    {"容量％", "vol%"},
    {"ｖｏｌ％", "vol%"},
    {"ｖｏｌ．％", "vol%"},
    {"モル％", "mol%"},
    {"ｍｏｌ％", "mol%"},
    {"原子％", "at%"},
    {"ａｔ％", "at%"},
    {"ａｔｍ％", "at%"},
    {"パーセント", "%"},
};

// The length is tested first because compare throws when its start lies past the end of the text.
bool StartsAt(std::u16string_view text, std::size_t at, std::u16string_view word) {
    return text.size() >= at + word.size() && text.compare(at, word.size(), word) == 0;
}

// Sorted longest first because the callers take the first word that fits: を超える has to be tried
// before を超え, and 、より好ましくは before the bare comma.
std::vector<std::u16string> CodesOfAll(std::initializer_list<const char*> words) {
    std::vector<std::u16string> out;
    for (const char* word : words) out.push_back(CodesOf(word));
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return out;
}

// Significant digits and a power of ten: "０５０" with one digit after the
// point is 5e0.
std::string Canonical(std::string digits, int exponent) {
    const std::size_t first = digits.find_first_not_of('0');
    // Zero has no significant digit, so it gives the same string whatever its exponent: ０ｍｍ and
    // ０．０ｍ both become 0.
    if (first == std::string::npos) return "0";
    digits.erase(0, first);
    // Trailing zeros move into the exponent so that different writings meet: ５００ｎｍ arrives as 500
    // with -9 and ０．５μｍ as 05 with -7, and both leave as 5e-7.
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    return digits + "e" + std::to_string(exponent);
}

}  // namespace

// A claim joins numbers only by rangeWords_, while the description also joins them by commas,
// conjunctions and limit words. １質量％以上５質量％以下 is therefore one run in the description but two
// quantities in a claim. The words and units need at least one code each, since their first code
// is used below as an index.
QuantityRules::QuantityRules()
    : rangeWords_(CodesOfAll({"～", "－", "‐", "乃至", "ないし", "から"})),
      listWords_(CodesOfAll(
          {"～",          "－",   "‐",      "乃至", "ないし", "から",         "、",
           "，",          "及び", "および", "又は", "または", "や",           "と",
           "以上",        "以下", "超",     "未満", "を超え", "、好ましくは", "、より好ましくは",
           "，好ましくは"})),
      limitWords_(CodesOfAll({"以上", "以下", "未満", "以内", "超", "を超え", "を超える",
                              "より大きい", "より小さい"})),
      approximate_(CodesOf("約")),
      notBefore_(CodesOf("第式図表項例号番＃№×＾／")),
      point_(CodesOf("．")[0]),
      comma_(CodesOf("，")[0]),
      slash_(CodesOf("／")[0]),
      joinDot_(CodesOf("・")[0]),
      minus_(CodesOf("－")[0]),
      hyphen_(CodesOf("‐")[0]),
      minute_(CodesOf("分")[0]),
      no_(CodesOf("の")[0]) {
    for (const UnitRow& row : kUnits) {
        units_.push_back(Unit{CodesOf(row.text), row.unitClass, row.exponent, row.ambiguous});
    }
    for (const PercentRow& row : kPercents) {
        // Compared as a string_view because == on two const char* would compare addresses. The
        // bare ％ gets anyPercent and the other rows get percent, never both, and the key functions
        // rely on that.
        const bool bare = std::string_view(row.unitClass) == "%";
        units_.push_back(Unit{CodesOf(row.text), row.unitClass, 0, false, bare, !bare});
    }
    // One byte for each possible char16_t, so Starts can index without a range test. The flags are
    // combined with OR because one character can open words of several kinds: 以 begins both list
    // words and limit words.
    starts_.assign(0x10000, 0);
    for (const Unit& unit : units_) {
        // These pointers refer to elements of units_, so units_ must be complete before this loop
        // and must not grow afterwards.
        unitsByFirst_[unit.text.front()].push_back(&unit);
        starts_[unit.text.front()] |= kUnitStart;
    }
    for (const std::u16string& word : listWords_) starts_[word.front()] |= kListStart;
    for (const std::u16string& word : rangeWords_) starts_[word.front()] |= kRangeStart;
    for (const std::u16string& word : limitWords_) starts_[word.front()] |= kLimitStart;
    for (auto& [first, list] : unitsByFirst_) {
        // Longest spelling first, because AtomAt returns the first that fits: ｍｍ２ has to be tried
        // before ｍｍ, and ｍｍ before ｍ.
        std::stable_sort(list.begin(), list.end(), [](const Unit* a, const Unit* b) {
            return a->text.size() > b->text.size();
        });
    }
}

// A number right after a letter, a sign of a label or an identifier's minus
// is part of a name (ＬｉＮｉ０．８, 第２, 式１, ＪＩＳ　Ｋ５６００－５), not a value.
bool QuantityRules::Excluded(std::u16string_view text, std::size_t at) const {
    if (at == 0) return false;
    const char16_t before = text[at - 1];
    if (codes::IsLatin(before) || codes::IsGreek(before)) return true;
    if (notBefore_.find(before) != std::u16string::npos) return true;
    // A point, minus or hyphen excludes the number only when a letter or digit stands before it,
    // as in Ｋ５６００－５. The second number of a range such as １０－２０ｍｍ is not tested here, because Find
    // reaches it through ConnectorAt.
    if ((before == point_ || before == minus_ || before == hyphen_) && at >= 2) {
        const char16_t twoBefore = text[at - 2];
        return codes::IsLatin(twoBefore) || codes::IsDigit(twoBefore);
    }
    return false;
}

// Expects a digit at `at`. The digits before and after the point are joined and pointShift
// remembers where the point was: ０．２５ gives digits 025 and pointShift 2, which ValueOf later
// subtracts from the exponent.
QuantityRules::Number QuantityRules::ReadNumber(std::u16string_view text, std::size_t at) const {
    Number n;
    n.begin = at;
    std::size_t p = at;
    auto digitsFrom = [&](std::size_t from) {
        std::size_t q = from;
        while (q < text.size() && codes::IsDigit(text[q])) ++q;
        return q - from;
    };
    auto take = [&](std::size_t from, std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) {
            n.digits.push_back(static_cast<char>('0' + codes::DigitValue(text[from + k])));
        }
    };
    std::size_t count = digitsFrom(p);
    take(p, count);
    p += count;
    // １５，０００: a comma before exactly three digits groups thousands.
    while (p + 3 < text.size() && text[p] == comma_ && digitsFrom(p + 1) == 3) {
        // The comma is dropped and its group joined on, so １，５００ gives 1500. In １，５０ only two
        // digits follow the comma, so the number ends after the 1.
        take(p + 1, 3);
        p += 4;
    }
    // A point belongs to the number only when a digit follows, so a ． that closes a sentence stays
    // outside.
    if (p + 1 < text.size() && text[p] == point_ && codes::IsDigit(text[p + 1])) {
        count = digitsFrom(p + 1);
        take(p + 1, count);
        n.pointShift = static_cast<int>(count);
        p += 1 + count;
    } else if (p + 1 < text.size() && text[p] == slash_ && codes::IsDigit(text[p + 1])) {
        count = digitsFrom(p + 1);
        std::string denominator;
        for (std::size_t k = 0; k < count; ++k) {
            denominator.push_back(static_cast<char>('0' + codes::DigitValue(text[p + 1 + k])));
        }
        // A fraction is kept as written, neither divided nor reduced, so 1/4 and 2/4 are different
        // values.
        n.fraction = n.digits + "/" + denominator;
        p += 1 + count;
    }
    n.end = p;
    return n;
}

// Past the number at `at`, decimal part included, so its tail is not read again.
std::size_t QuantityRules::SkipNumber(std::u16string_view text, std::size_t at) const {
    while (at < text.size() && (codes::IsDigit(text[at]) || text[at] == point_)) ++at;
    return at;
}

// Finds one unit without any compound, or null. The flag test turns away most characters before
// the map is searched.
const QuantityRules::Unit* QuantityRules::AtomAt(std::u16string_view text, std::size_t at) const {
    if (at >= text.size() || !Starts(text[at], kUnitStart)) return nullptr;
    const auto found = unitsByFirst_.find(text[at]);
    if (found == unitsByFirst_.end()) return nullptr;
    for (const Unit* unit : found->second) {
        if (StartsAt(text, at, unit->text)) return unit;
    }
    return nullptr;
}

// Reads the unit that starts exactly at `at`, and writes to `match` only when it returns true. If
// the longest unit found is turned down below, no shorter one is tried: in ５ｍｍａ the ｍ is not taken
// instead.
bool QuantityRules::UnitAt(std::u16string_view text, std::size_t at, UnitMatch& match) const {
    const Unit* first = AtomAt(text, at);
    if (first == nullptr) return false;
    std::size_t end = at + first->text.size();
    std::string compound;
    // ｇ／ｃｍ３, ｍＰａ・ｓ: a unit made of parts is compared as written.
    while (end + 1 < text.size() && (text[end] == slash_ || text[end] == joinDot_)) {
        const Unit* next = AtomAt(text, end + 1);
        // A separator that no known unit follows is left outside, and the unit ends before it.
        if (next == nullptr) break;
        // The first part is copied in only once a second one is found, so an empty compound means
        // a simple unit. ValueOf and Find both test for that.
        if (compound.empty()) compound = BytesOf(first->text);
        compound += BytesOf(text.substr(end, 1)) + BytesOf(next->text);
        end += 1 + next->text.size();
    }
    // A letter or digit running on makes it a name (５ｍｍａ, １０Ｎ２).
    if (end < text.size()) {
        const char16_t after = text[end];
        // Only a unit that ends in a letter can run on into a name. One that ends in a digit, a
        // sign or Japanese text, such as ｍ２, ％ or 秒, is not tested against a following letter or
        // digit.
        const bool letterUnit = codes::IsLatin(text[end - 1]) || codes::IsGreek(text[end - 1]);
        if (letterUnit && (codes::IsLatin(after) || codes::IsDigit(after))) return false;
        // ２分の１ is a half, ２分割 a division.
        if (compound.empty() && first->text.size() == 1 && first->text[0] == minute_ &&
            (after == no_ || codes::IsKanji(after))) {
            return false;
        }
    }
    match = UnitMatch{end, first, compound};
    return true;
}

// Gives the length from `at` to the next number, or 0 when no connector leads to one. An 約 after
// the word is counted in, so ～約２０ gives 2 and the caller lands on a digit.
std::size_t QuantityRules::ConnectorAt(std::u16string_view text, std::size_t at,
                                       QuantityReading reading) const {
    if (at >= text.size()) return 0;
    const bool claim = reading == QuantityReading::kClaim;
    if (!Starts(text[at], claim ? kRangeStart : kListStart)) return 0;
    const std::vector<std::u16string>& words = claim ? rangeWords_ : listWords_;
    for (const std::u16string& word : words) {
        if (!StartsAt(text, at, word)) continue;
        std::size_t next = at + word.size();
        next += ApproximateAt(text, next);
        if (next < text.size() && codes::IsDigit(text[next])) return next - at;
        // A shorter word need not be tried. Where one is the beginning of this word, the character
        // after it belongs to this word and is not a digit.
        return 0;
    }
    return 0;
}

// Length of the limit word at `at`, or 0. The longest-first order makes を超える count whole, so that
// the end of the quantity does not fall inside the word.
std::size_t QuantityRules::LimitWordAt(std::u16string_view text, std::size_t at) const {
    if (at >= text.size() || !Starts(text[at], kLimitStart)) return 0;
    for (const std::u16string& word : limitWords_) {
        if (StartsAt(text, at, word)) return word.size();
    }
    return 0;
}

std::size_t QuantityRules::ApproximateAt(std::u16string_view text, std::size_t at) const {
    return StartsAt(text, at, approximate_) ? approximate_.size() : 0;
}

// Combines a number with the unit that applies to it, which for the first number of １０～２０質量％ is
// the unit read after the second.
QuantityValue QuantityRules::ValueOf(const Number& number, const UnitMatch& unit) const {
    QuantityValue v;
    if (!unit.compound.empty()) {
        v.unit = unit.compound;
    } else {
        v.unit = unit.unit->unitClass;
        v.anyPercent = unit.unit->anyPercent;
        v.percent = unit.unit->percent;
    }
    // A compound is compared by its spelling, so the prefixes of its parts are not turned into a
    // power of ten: ５ｍｇ／ｍＬ keeps the unit ｍｇ／ｍＬ and the value 5e0.
    const int exponent = unit.compound.empty() ? unit.unit->exponent : 0;
    if (!number.fraction.empty()) {
        v.value = number.fraction;
        // A fraction has no exponent of its own to adjust, so the prefix goes into the unit: １／４ｍｍ
        // gives unit me-3 and value 1/4, which does not match １／４ｍ.
        if (exponent != 0) v.unit += "e" + std::to_string(exponent);
    } else {
        v.value = Canonical(number.digits, exponent - number.pointShift);
    }
    return v;
}

// Appends the quantities in text order and leaves what is already in `out`. Each pass of the outer
// loop handles one run of joined numbers, and the inner loop reads one number of that run.
void QuantityRules::Find(std::u16string_view text, QuantityReading reading,
                         std::vector<Quantity>& out) const {
    std::vector<Number> pending;
    for (std::size_t i = 0; i < text.size();) {
        if (!codes::IsDigit(text[i])) {
            ++i;
            continue;
        }
        // Asked only for the first number of a run, since later ones are reached through a
        // connector.
        if (Excluded(text, i)) {
            i = SkipNumber(text, i);
            continue;
        }
        Quantity q;
        q.begin = i;
        bool ambiguous = false;
        std::size_t numbers = 0;
        std::size_t p = i;
        std::size_t last = i;  // end of the last number that had a unit
        pending.clear();
        while (true) {
            const Number n = ReadNumber(text, p);
            ++numbers;
            UnitMatch unit;
            std::size_t after = n.end;
            if (UnitAt(text, n.end, unit)) {
                // Numbers without a unit wait in `pending` and take the next unit found: in
                // １０～２０質量％ the 10 waits until ％ is read, then both become mass% values. Those left
                // waiting at the end of a run give no value.
                for (const Number& before : pending) q.values.push_back(ValueOf(before, unit));
                pending.clear();
                q.values.push_back(ValueOf(n, unit));
                // A compound is not ambiguous even if it starts with a single letter, since ｇ／ｃｍ３
                // cannot be the suffix of a reference sign.
                if (unit.compound.empty() && unit.unit->ambiguous) ambiguous = true;
                after = unit.end;
                last = after;
            } else {
                pending.push_back(n);
            }
            const std::size_t connector = ConnectorAt(text, after, reading);
            if (connector == 0) break;
            // ConnectorAt has checked that a digit stands here, as ReadNumber requires.
            p = after + connector;
        }
        if (q.values.empty()) {
            // No unit was found in the whole run, so it is skipped to the end of its last number.
            // Reading its later numbers again could find no unit either.
            i = std::max(last, SkipNumber(text, i));
            if (!pending.empty()) i = std::max(i, pending.back().end);
            continue;
        }
        // The limit word is looked for after the last unit, not after trailing numbers that had
        // none.
        q.end = last + LimitWordAt(text, last);
        const bool limit = q.end > last;
        const bool range = numbers >= 2;
        // In a claim １０Ａ alone is dropped as a possible reference sign, while ３Ｈ以上 passes by its
        // limit word and １～３Ｈ by its two numbers. The description keeps all three.
        if (reading == QuantityReading::kDescription || !ambiguous || limit || range) {
            out.push_back(std::move(q));
        }
        // Goes on after the last unit, so a trailing number without one is looked at again as the
        // start of a new run.
        i = std::max(last, i + 1);
    }
}

// A stated 10質量％ is known as mass%|1e1 and %kind|1e1, a stated bare 10％ as %|1e1 and %any|1e1.
std::vector<std::string> StatedKeys(const QuantityValue& v) {
    std::vector<std::string> keys{v.unit + "|" + v.value};
    if (v.percent) keys.push_back("%kind|" + v.value);
    if (v.anyPercent) keys.push_back("%any|" + v.value);
    return keys;
}

std::vector<std::string> ClaimedKeys(const QuantityValue& v) {
    // A claimed bare ％ is met by a stated kind through %kind and by a stated bare one through
    // %any. A claimed 質量％ is met by 質量％ or a bare ％, but not by 体積％, because %kind is not among
    // its keys.
    if (v.anyPercent) return {"%kind|" + v.value, "%any|" + v.value};
    if (v.percent) return {v.unit + "|" + v.value, "%any|" + v.value};
    return {v.unit + "|" + v.value};
}

}  // namespace kiran
