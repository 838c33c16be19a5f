// The codes of the terminology check's messages and their catalogue.
#pragma once

#include <string_view>

#include "checks/task_messages.h"

namespace kiran {
namespace term_codes {

inline constexpr std::string_view kVariants = "terms/variants";
inline constexpr std::string_view kMorePlaces = "terms/more-places";
inline constexpr std::string_view kUserFile = "terms/user-file";
inline constexpr std::string_view kNoDictionary = "terms/no-dictionary";

}  // namespace term_codes

MessageCatalogue TermMessages();

}  // namespace kiran
