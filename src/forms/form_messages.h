// The codes of the application form check's messages.
#pragma once

#include <string_view>

#include "checks/task_messages.h"

namespace kiran {
namespace form_codes {

// The codes from here to kAgrees each have one entry in the catalogue built by FormMessages, so
// adding or renaming one means changing that list too. This one and kAgrees are notes; the others
// are findings.
inline constexpr std::string_view kLine = "form/line";
inline constexpr std::string_view kFirstLine = "form/first-line";
inline constexpr std::string_view kOneBracket = "form/one-bracket";
inline constexpr std::string_view kBracketOrder = "form/bracket-order";
inline constexpr std::string_view kTextBefore = "form/text-before-tag";
inline constexpr std::string_view kUnknownHeading = "form/unknown-heading";
inline constexpr std::string_view kEmptyValue = "form/empty-value";
inline constexpr std::string_view kDocumentName = "form/document-name";
inline constexpr std::string_view kReferenceLong = "form/reference-long";
inline constexpr std::string_view kTitleDiffers = "form/title-differs";
inline constexpr std::string_view kClaimCountDiffers = "form/claim-count-differs";
inline constexpr std::string_view kAgrees = "form/agrees";

}  // namespace form_codes

// Builds the catalogue anew on each call and returns it by value.
MessageCatalogue FormMessages();

}  // namespace kiran
