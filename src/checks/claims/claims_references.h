// Which claims a claim refers to, read from its text.
#pragma once

#include <string>
#include <string_view>

#include "checks/claims/claims_words.h"

namespace kiran {

// The reference string of a claim text (Windows-31J): "0" without any
// 請求項; "#" when 請求項 stands there but no number was read; otherwise the
// numbers in half-width digits joined by "," with "-" between the ends of a
// range ("1,3-5"). "?" when the text ends right after 請求項.
std::string ClaimRefs(std::string_view sjisText, const ClaimWords& words);

}  // namespace kiran
