// Values with a unit (「０．５μｍ以下」, 「１０～２０質量％」, 「３Ｈ以上」) as a
// claim limits them and as the description states them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kiran {

// How a text is read. A claim gives only what is plainly a limit; the
// description gives every value it can, since a value it states supports a
// claim and a value missed there would make a wrong finding.
enum class QuantityReading { kClaim, kDescription };

// One value with its unit, in a form that compares across writings:
// 0.5 μm, ０．５μｍ and 500 nm give the same `value`.
struct QuantityValue {
    std::string unit;         // the unit's class (m, g, Pa, 質量％ ...)
    std::string value;        // significant digits and a power of ten: 5e-7; 1/4 for a fraction
    bool anyPercent = false;  // a bare ％, which any kind of percentage states
    bool percent = false;     // a kind of percentage (質量％, 体積％ ...)
};

// A run of values written as one: a value, a range or a list, with its unit
// and the limit word after it (以上, 以下, 未満 ...).
struct Quantity {
    std::size_t begin = 0;  // first code of its first number
    std::size_t end = 0;    // after its unit and limit word
    std::vector<QuantityValue> values;
};

// The keys a value stated in the description is known by, and the keys of
// which any one supports a value claimed: a bare ％ and a kind of percentage
// (質量％) support each other.
std::vector<std::string> StatedKeys(const QuantityValue& value);
std::vector<std::string> ClaimedKeys(const QuantityValue& value);

class QuantityRules {
  public:
    QuantityRules();

    // The quantities of one text in normalized codes, appended to `out`.
    void Find(std::u16string_view text, QuantityReading reading, std::vector<Quantity>& out) const;

  private:
    struct Unit {
        std::u16string text;
        std::string unitClass;
        int exponent = 0;         // the prefix as a power of ten
        bool ambiguous = false;   // a letter that is also a suffix of a reference sign
        bool anyPercent = false;  // ％
        bool percent = false;
    };
    struct UnitMatch {
        std::size_t end = 0;
        const Unit* unit = nullptr;
        std::string compound;  // the class of a unit made of parts (ｇ／ｃｍ３)
    };
    struct Number {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::string digits;    // integer and fraction digits as written
        int pointShift = 0;    // digits after the decimal point
        std::string fraction;  // "1/4" for a fraction, else empty
    };

    bool Excluded(std::u16string_view text, std::size_t at) const;
    Number ReadNumber(std::u16string_view text, std::size_t at) const;
    std::size_t SkipNumber(std::u16string_view text, std::size_t at) const;
    bool UnitAt(std::u16string_view text, std::size_t at, UnitMatch& match) const;
    const Unit* AtomAt(std::u16string_view text, std::size_t at) const;
    std::size_t ConnectorAt(std::u16string_view text, std::size_t at,
                            QuantityReading reading) const;
    std::size_t LimitWordAt(std::u16string_view text, std::size_t at) const;
    std::size_t ApproximateAt(std::u16string_view text, std::size_t at) const;
    QuantityValue ValueOf(const Number& number, const UnitMatch& unit) const;

    // What a word of each kind can start with, by code: the reading tries
    // the words only where one can stand.
    enum Start : unsigned char { kUnitStart = 1, kListStart = 2, kRangeStart = 4, kLimitStart = 8 };
    bool Starts(char16_t c, Start which) const { return (starts_[c] & which) != 0; }
    std::vector<unsigned char> starts_;

    std::vector<Unit> units_;
    std::unordered_map<char16_t, std::vector<const Unit*>> unitsByFirst_;  // longest first
    std::vector<std::u16string> rangeWords_;
    std::vector<std::u16string> listWords_;  // the description's lists and ranges
    std::vector<std::u16string> limitWords_;
    std::u16string approximate_;
    // Characters after which a number is a label or a power (第, 式, 図, ×, ／ ...).
    std::u16string notBefore_;
    char16_t point_, comma_, slash_, joinDot_, minus_, hyphen_, minute_, no_;
};

}  // namespace kiran
