// The rules of one filing layout as data: which section tags a description
// and an abstract carry, in which order, with which indentation and paragraph
// numbers, and which of the layout-dependent rules of the format check apply.
// A further layout is one more LayoutRules value, not a copy of the check.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "checks/format/char_rules.h"

namespace kiran {

// Requirement levels and the remark shown when such a section is missing.
enum class SectionLevel {
    kNone = -1,        // no remark
    kRecommended = 0,  // "（原則必須）"
    kRequired = 1,     // "（必須）"
    kIfFigures = 2,    // "（図があるので必須）" / "（図がないので不要）"
};

// What a heading expects around it in the paragraph-number rules.
enum class SectionKind {
    kPlain,  // nothing
    kText,   // a paragraph number on the next line
    kGroup,  // a heading over other headings: no paragraph number of its own
};

// The old layout's rules for the line before a heading.
enum class PreviousLine {
    kAny,
    kParagraphNumber,    // "前行に段落番号がありません" when missing
    kNoParagraphNumber,  // "前行が段落番号になっています" when present
};

struct SectionRow {
    std::string_view patentName;  // UTF-8
    std::string_view utilityName;
    int blanks;  // expected blanks before 【 in half-width units
    SectionLevel level;
    SectionLevel utilityLevel;
    SectionKind kind;
    PreviousLine previousLine;
};

// A heading of an earlier layout and what to write where it stands.
struct OutdatedHeading {
    std::string_view name;
    std::string_view message;
};

struct LayoutRules {
    // Index 0 stays empty so that indices match section numbers; 1 is 書類名,
    // 2 the title.
    std::span<const SectionRow> sections;
    // The abstract's sections, index 1 書類名 to 5 選択図. In a single
    // document they take the places 2 to 5 of `sections` once the document
    // turns out to be an abstract; in separate documents they are the
    // abstract document's own table.
    std::span<const SectionRow> abstractSections;
    std::span<const OutdatedHeading> outdatedHeadings;
    // Written under the check's title; empty for none.
    std::string_view profileLine;
    CharRules chars;
    // Blanks before 【 are counted and compared.
    bool countsBlanks;
    // The old rules for the line before a heading (PreviousLine).
    bool previousLineRules;
    // A kText heading needs a paragraph number on the next line.
    bool nextLineParagraphRule;
    // Every 【書類名】 opens a document of its own.
    bool separateDocuments;
    // Paragraph numbers of full-width digits only, five of them from 10000 on.
    bool fiveDigitParagraphs;
    // 【図１Ａ】, 【図２（ｂ）】: a branch after the figure number.
    bool figureBranches;
    // 【特許文献ｎ】 and 【非特許文献ｎ】 numbered from 1 without gaps.
    bool literatureNumbers;
    // 【実施例１】, 【実施例２】 count as the section 実施例.
    bool numberedExamples;
    // A title holding a single-byte character is reported.
    bool titleSingleByteRule;
    // A missing section without a level remark is listed and counted.
    bool reportsOptionalMissing;
    // Order is judged against the nearest present section of a lower index
    // rather than the neighbouring index alone.
    bool nearestPresentOrder;
    // The abstract's length is the character count of its text, not the file size.
    bool abstractTextLength;
    // Nothing after this section's line is checked (配列表); empty for none.
    std::string_view sequenceListing;
};

// Formula-like numbered tags, kinds 1 to 4.
inline constexpr std::array<std::string_view, 4> kFormulaKinds = {"数", "表", "化", "外"};

// The layout of filings up to mid-2003.
const LayoutRules& OldLayoutRules();
// The layout required since 2009.
const LayoutRules& CurrentLayoutRules();

}  // namespace kiran
