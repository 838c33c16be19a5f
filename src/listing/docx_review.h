// The review copy of a Word (.docx) document: the document with each finding
// of its check as a Word comment, authored "Kiran", anchored at the paragraph
// the finding's line came from (at the finding's characters where its kind
// names them). Only the body, the comments part, the body's relationships and
// the content types differ from the document; every other part is copied as
// it stands, and the document itself is only read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "listing/finding_store.h"

namespace kiran::listing {

inline constexpr std::string_view kReviewAuthor = "Kiran";

enum class ReviewStatus {
    kWritten,
    kNotRead,     // the document no longer reads as a Word document
    kNotWritten,  // the copy could not be made or saved
    kSameFile,    // the copy would replace the document
};

// Writes the review copy of the package at `document` (as it was read for
// the check: one working-text line per paragraph, `ignoreChar` removed
// before layout lines are counted, as the checks count them) to `target`,
// safely. Positions are layout lines, or form lines for the kinds "G" and "g".
// `listing` is the file's listing as text (UTF-8), which gives each comment
// its row (ReviewCommentTexts).
ReviewStatus WriteDocxReview(const std::string& document, std::string_view ignoreChar,
                             const std::vector<Finding>& findings, std::string_view listing,
                             const std::string& target);

// The message (Windows-31J) for a copy that was not written to `target`.
std::string ReviewFailureMessage(ReviewStatus status, const std::string& target);

// The texts of the findings' comments: each its listing row (UTF-8) and its
// code. The row is the one of `listing` at the finding's position that holds
// its message (a task may write more than ReportLine does, a column say); a
// finding without such a row gets the row ReportLine would give it.
std::vector<std::string> ReviewCommentTexts(const std::vector<Finding>& findings,
                                            std::string_view listing);

}  // namespace kiran::listing
