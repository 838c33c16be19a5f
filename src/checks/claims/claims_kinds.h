// The kind of invention a claim claims, read from the end of its text.
#pragma once

#include <string_view>

#include "checks/claims/claims_words.h"

namespace kiran {

// kClaimProducingMethod or kClaimMethod when 方法 stands within the last five
// characters (生産, 製造 or 作製 just before it make the former);
// kClaimProduct otherwise.
int ClaimKind(std::string_view sjisText, const ClaimWords& words);

}  // namespace kiran
