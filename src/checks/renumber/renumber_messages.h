// The codes of paragraph renumbering's messages and their catalogue.
#pragma once

#include <string_view>

#include "checks/task_messages.h"

namespace kiran {
namespace renumber_codes {

// RenumberMessages files its entries under these constants, and the renumberer passes the same
// ones with its findings, so a changed value reaches both sides at once.
inline constexpr std::string_view kFailed = "renumber/failed";
inline constexpr std::string_view kDocumentName = "renumber/document-name";
inline constexpr std::string_view kTextBeforeTag = "renumber/text-before-tag";
inline constexpr std::string_view kChanged = "renumber/changed";
inline constexpr std::string_view kAddedBefore = "renumber/added-before";
inline constexpr std::string_view kAddedAfter = "renumber/added-after";
inline constexpr std::string_view kSentenceBreak = "renumber/sentence-break";

}  // namespace renumber_codes

// Builds a new catalogue at each call, with one entry for each code above.
MessageCatalogue RenumberMessages();

}  // namespace kiran
