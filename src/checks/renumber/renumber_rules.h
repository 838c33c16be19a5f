// What a filing layout decides in the renumbering, as data: where the numbered
// part starts and ends, how a number is written, which documents are left
// alone and where a heading gets a new number. A further layout is one more
// RenumberRules value, not a copy of the renumberer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kiran {

// Where "新番号付与" puts the number a section heading lacks.
enum class HeadingNumber {
    // On a line before the heading, unless a paragraph number came just
    // before; a heading that gets none is an ordinary description tag.
    kBefore,
    // On a line after the heading, unless a paragraph number follows; the
    // heading line itself is never read as a paragraph's text.
    kAfter,
};

// Windows-31J texts, converted once per run.
struct RenumberRules {
    // Full-width number text of a paragraph.
    std::string (*numberText)(int number);
    // What stands before the number text on a paragraph number line.
    std::string numberLineLead;

    // Tags that open the numbered part.
    std::vector<std::string> startTags;
    // The numbered part opens at the first tag after a start tag, not at the
    // start tag's own line.
    bool startAtNextTag;
    // Tags that end the numbered part: by name, and by their first character.
    std::vector<std::string> endTags;
    std::vector<std::uint16_t> endTagLeads;

    // Every 【書類名】 opens a document of its own, even behind text; only a
    // description document is renumbered (and has text before a tag split),
    // the others are copied unchanged. Lines before the first 【書類名】 are a
    // description, and each description is numbered from 1. Without it a
    // 【書類名】 other than 明細書 just ends the numbered part.
    bool separateDocuments;
    // Documents named without the finding "【書類名】が…です".
    std::vector<std::string> quietDocuments;

    HeadingNumber headingNumber;
    // Headings that may get a new number, and those among them that count
    // with a number behind them too (【実施例１】).
    std::vector<std::string> numberedHeads;
    std::vector<std::string> numberedVariants;

    // The largest paragraph number the layout can write; a text that needs a
    // larger one is not rewritten (the renumbering stops with a finding).
    int largestNumber = std::numeric_limits<int>::max();
};

// Full-width paragraph number text: the last four digits ("０００１", "２３４５").
std::string ParagraphNumberText(int number);

// The Windows-31J form of each UTF-8 text, for building RenumberRules.
std::vector<std::string> SjTexts(std::initializer_list<std::string_view> utf8);

// The layout of filings up to mid-2003.
RenumberRules OldLayoutRenumberRules();

}  // namespace kiran
