// The codes of the reference-numeral check's messages and their catalogue.
#pragma once

#include <string_view>

#include "checks/task_messages.h"

namespace kiran {
namespace numeral_codes {

inline constexpr std::string_view kUnlisted = "numerals/unlisted";
inline constexpr std::string_view kName = "numerals/name";
inline constexpr std::string_view kNameDiffers = "numerals/name-differs";
inline constexpr std::string_view kUnused = "numerals/unused";
inline constexpr std::string_view kTwoNames = "numerals/two-names";
inline constexpr std::string_view kNamedTwice = "numerals/named-twice";
inline constexpr std::string_view kDigitSlip = "numerals/digit-slip";
inline constexpr std::string_view kTwoNumerals = "numerals/two-numerals";

}  // namespace numeral_codes

MessageCatalogue NumeralMessages();

}  // namespace kiran
