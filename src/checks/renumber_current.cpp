/*
 * Rewrites paragraph numbers through state kept between calls of Line, so lines must arrive in
 * text order. A 書類名 tag selects the document, the title prepares the numbering, and the next tag
 * starts it; a sequence listing or another document label stops it. Old numbers give way to the
 * running count in number_. When new numbers are wanted, a text heading is written and remembered,
 * and the following call of Line decides whether a number must go between the two. DescriptionLine
 * handles the other case, an indented line after a finished sentence.
 */
#include "checks/renumber_current.h"

#include "checks/format_sections.h"
#include "checks/listing.h"
#include "checks/renumber_rules.h"
#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/heading.h"
#include "document/ignored_lead.h"

namespace kiran {
namespace {

// Text before the tag rules it out: TagLine splits such a line and leaves its number for the next
// run, so it cannot serve the heading above.
bool IsParagraphNumberTag(const HeadingSplit& split) {
    return split.IsTag() && sjis::TrimAllBlanks(split.headBefore).empty() &&
           sjis::IsWideDigitCode(sjis::FirstCharCode(split.headName));
}

}  // namespace

// ParagraphNumberText keeps four digits and would turn 10000 into ００００, so from there on all
// digits are written.
std::string CurrentParagraphNumberText(int number) {
    if (number >= 10000) return sjis::WideNumText(number);
    return ParagraphNumberText(number);
}

CurrentParagraphRenumberer::CurrentParagraphRenumberer(const RenumberWords& words, Listing& listing,
                                                       LineSink& out, std::string_view ignoreChar,
                                                       bool newNumbers)
    : words_(words),
      listing_(listing),
      out_(out),
      ignoreChar_(ignoreChar),
      newNumbers_(newNumbers),
      example_(Sj("実施例")),
      titles_{Sj("発明の名称"), Sj("考案の名称")},
      sequenceListing_(Sj("配列表")),
      addedAfter_(Sj("後に【")) {
    for (const SectionRow& row : CurrentLayoutRules().sections) {
        if (row.kind != SectionKind::kText) continue;
        textHeadings_.push_back(Sj(row.patentName));
        if (row.utilityName != row.patentName) textHeadings_.push_back(Sj(row.utilityName));
    }
    for (const char* name : {"明細書", "特許請求の範囲", "実用新案登録請求の範囲", "要約書", "図面",
                             "特許願", "実用新案登録願"}) {
        filingDocuments_.push_back(Sj(name));
    }
}

bool CurrentParagraphRenumberer::IsTextHeading(std::string_view name) const {
    for (const std::string& heading : textHeadings_) {
        if (name == heading) return true;
    }
    // 【実施例１】, 【実施例２】 … are headings like 【実施例】.
    if (!sjis::StartsWith(name, example_) || name.size() == example_.size()) return false;
    // Digits of either width must fill the rest of the name: 実施例１２ passes, 実施例１Ａ does not. The
    // size check above keeps the bare word from passing here with no digits at all.
    sjis::CharCursor cursor(name.substr(example_.size()));
    while (!cursor.AtEnd()) {
        const sjis::CharRef ch = cursor.Next();
        const bool digit = ch.IsDoubleByte() ? sjis::IsWideDigitCode(ch.Code())
                                             : (ch.bytes[0] >= '0' && ch.bytes[0] <= '9');
        if (!digit) return false;
    }
    return true;
}

bool CurrentParagraphRenumberer::IsFilingDocument(std::string_view kind) const {
    for (const std::string& name : filingDocuments_) {
        if (kind == name) return true;
    }
    return false;
}

void CurrentParagraphRenumberer::Report(std::string_view message, std::string_view kind) {
    listing_.ReportLine(message, kind, layout_.LayoutLine());
}

void CurrentParagraphRenumberer::WriteNumberLine() {
    out_.WriteLine(words_.openBracket + CurrentParagraphNumberText(number_) + words_.closeBracket);
}

void CurrentParagraphRenumberer::Line(std::string line) {
    const std::string lead = StripIgnoredLead(line, ignoreChar_);
    layout_.Advance(line.size());
    const HeadingSplit split = SplitHeading(line);

    // Settled before the line itself is handled, so that the number lands between heading and
    // line. If the line is already a paragraph number, the note is dropped and TagLine renumbers
    // that tag instead.
    if (headingWithoutNumber_) {
        const std::string heading = std::move(*headingWithoutNumber_);
        headingWithoutNumber_.reset();
        if (!IsParagraphNumberTag(split)) {
            ++number_;
            WriteNumberLine();
            Report(addedAfter_ + CurrentParagraphNumberText(number_) + words_.added, heading);
            changed_ = true;
            previousEndsSentence_ = false;
        }
    }

    if (!split.IsTag()) {
        if (numbering_) DescriptionLine(line);
        out_.WriteLine(lead + line);
        return;
    }
    TagLine(lead, line);
}

void CurrentParagraphRenumberer::TagLine(const std::string& lead, std::string_view line) {
    const HeadingSplit split = SplitHeading(line);
    const std::string_view name = split.headName;
    const auto copy = [&] { out_.WriteLine(lead + std::string(line)); };

    // Text before a tag is never merged or dropped: within a description the
    // line is split and this tag waits for the next run; the other documents
    // are copied unchanged.
    const bool textBefore = !sjis::TrimAllBlanks(split.headBefore).empty();
    // The ignored lead stays with the first piece; the second begins at the tag, openPos being
    // counted from 1.
    const auto splitBeforeTag = [&] {
        out_.WriteLine(lead + std::string(split.headBefore));
        out_.WriteLine(line.substr(split.openPos - 1));
        broken_ = true;
        Report(words_.textBeforeTag, name);
        previousEndsSentence_ = EndsSentence(line);
    };
    if (name == words_.docName) {
        // The document changes even behind text: what follows is read as that document.
        const bool inDescription = inDescriptionDocument_;
        const std::string_view kind = sjis::TrimAllBlanks(split.headAfter);
        // An unknown or empty kind is reported, but the line is kept and the document is treated
        // as one without numbering.
        if (!IsFilingDocument(kind)) Report(words_.docNameIs + std::string(kind) + words_.is, name);
        inDescriptionDocument_ = kind == words_.description;
        titleSeen_ = false;
        numbering_ = false;
        // The text before the tag belongs to the document that ends here, so the flag saved before
        // the switch decides about splitting.
        if (textBefore && inDescription) {
            splitBeforeTag();
        } else {
            copy();
        }
        return;
    }
    if (!inDescriptionDocument_) {
        copy();
        return;
    }
    if (textBefore) {
        splitBeforeTag();
        return;
    }
    // The title does not start the numbering itself; the next tag does, and that tag is already
    // handled by the rules below.
    if (name == titles_[0] || name == titles_[1]) {
        titleSeen_ = true;
        copy();
        return;
    }
    // Both flags must fall: with titleSeen_ still set, the next tag would turn numbering_ on
    // again.
    if (name == sequenceListing_) {
        numbering_ = false;
        titleSeen_ = false;  // the rest of the document stays as it is
    } else if (titleSeen_) {
        numbering_ = true;  // from the first tag after the title
    }
    if (!numbering_) {
        copy();
        return;
    }
    // The old number is only compared, not reused: with old numbers １, ２, ５ the third tag is
    // written as ０００３ and reported as changed.
    if (sjis::IsWideDigitCode(sjis::FirstCharCode(name))) {
        ++number_;
        WriteNumberLine();
        if (!sjis::TrimAllBlanks(split.headAfter).empty()) {
            out_.WriteLine(std::string(sjis::kWideBlank) +
                           std::string(sjis::TrimLeadingAllBlanks(split.headAfter)));
        }
        if (sjis::TagNumber(name) != number_) {
            changed_ = true;
            Report(words_.openBracket + CurrentParagraphNumberText(number_) + words_.changedTo,
                   name);
        }
        // A bare number ends in 】 and clears the flag, so an indented line below it gets no second
        // number. Text behind the tag that ends in 。 sets it.
        previousEndsSentence_ = EndsSentence(line);
        return;
    }
    if (IsTextHeading(name)) {
        copy();
        if (newNumbers_) headingWithoutNumber_ = std::string(name);
        // Keeps DescriptionLine from adding a second number to an indented line that follows the
        // heading.
        previousEndsSentence_ = false;
        return;
    }
    // Figures, formulas, literature and group headings are description lines.
    DescriptionLine(line);
    copy();
}

// Must run before the caller writes the line, because a new number belongs above it. One
// full-width or two half-width blanks count as an indent, a single half-width blank does not. An
// empty line in between clears previousEndsSentence_ and so prevents the number.
void CurrentParagraphRenumberer::DescriptionLine(std::string_view line) {
    if (newNumbers_ && previousEndsSentence_ &&
        (sjis::StartsWith(line, "  ") || sjis::StartsWith(line, sjis::kWideBlank))) {
        ++number_;
        WriteNumberLine();
        Report(words_.sentenceBreak + CurrentParagraphNumberText(number_) + words_.added, "");
        changed_ = true;
    }
    previousEndsSentence_ = EndsSentence(line);
}

}  // namespace kiran
