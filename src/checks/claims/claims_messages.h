// The codes of the claims analysis's messages and their catalogue.
#pragma once

#include <string_view>

#include "checks/task_messages.h"

namespace kiran {
namespace claims_codes {

// These constants join a finding to its catalogue entry: SimilarClaims counts under kSimilar, and
// ClaimsMessages lists the same constant with its wording. A code added here needs an entry there
// too.
inline constexpr std::string_view kSelfDependent = "claims/self-dependent";
inline constexpr std::string_view kLaterDependent = "claims/later-dependent";
inline constexpr std::string_view kMissingClaim = "claims/missing-claim";
inline constexpr std::string_view kMultipleOnMultiple = "claims/multiple-on-multiple";
inline constexpr std::string_view kOtherKind = "claims/other-kind";
inline constexpr std::string_view kUtilityNotProduct = "claims/utility-not-product";
inline constexpr std::string_view kAntecedent = "claims/antecedent";
inline constexpr std::string_view kAntecedentNote = "claims/antecedent-note";
inline constexpr std::string_view kSimilar = "claims/similar";

}  // namespace claims_codes

// Returns a catalogue by value, built from the literals on each call.
MessageCatalogue ClaimsMessages();

}  // namespace kiran
