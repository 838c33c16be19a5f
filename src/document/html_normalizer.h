// Turns an HTML document into the working text the checks read: paragraph and
// line-break tags end lines, most other tags go, font-like tags stay inline, and
// the lines holding <BODY> and </BODY> stay so that a renumbered text can be
// written back as HTML.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kiran {

// Tag names left in the text (compared with the upper-case name).
inline constexpr std::array<std::string_view, 12> kKeptTags = {
    "HTML", "HEAD", "TITLE", "BODY", "FONT", "U", "SUP", "SUB", "PRE", "BR", "IMG", "SRC"};

// Paragraph start tags removed at most; after that no tag is removed any more.
inline constexpr int kMaxParagraphTags = 7000;
// Characters allowed between "<P " and its ">".
inline constexpr int kMaxParagraphTagChars = 400;

struct HtmlNormalization {
    enum class Status {
        kDone,
        kNoTagAtStart,          // no "<" in the first four lines of a longer document
        kUnclosedParagraphTag,  // "<P " without ">" on its line
        kParagraphTagTooLong,   // more than 400 characters from "<P " to ">"
        kCountsDiffer,          // paragraph start and end tags do not pair up
        kCannotRead,            // the document cannot be opened
        kCannotWrite,           // the working text cannot be written
    };
    Status status = Status::kDone;
    int paragraphStarts = 0;
    int paragraphEnds = 0;
};

// Normalises the HTML document at `sourcePath` into `targetPath` (CR LF line
// ends, Windows-31J bytes passed through). Only a kDone text is saved there,
// whole; otherwise the target is as it was.
HtmlNormalization NormalizeHtml(const std::string& sourcePath, const std::string& targetPath);

}  // namespace kiran
