/*
 * Rewrites a text as its lines come in: Line strips the ignored lead, settles a number still owed
 * to the heading above, and hands tag lines to TagLine, which copies, splits or renumbers them.
 * number_ is raised just before WriteNumberLine wherever a number is written, so the count has no
 * gaps. Lines go straight to the LineSink and findings to RenumberReports, so the input must come
 * in document order.
 */
#include "checks/renumber/renumberer.h"

#include "checks/renumber/renumber_messages.h"

#include <algorithm>

#include "checks/renumber/renumber_reports.h"
#include "common/sjis_text.h"
#include "common/width.h"
#include "document/ignored_lead.h"

namespace kiran {
namespace {

constexpr std::uint16_t kIdeographicFullStop = 0x8142;  // 。

template <typename List, typename Value>
bool Contains(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Text before the tag disqualifies it, because such a line is split and its number is not counted
// in this run.
bool IsParagraphNumberTag(const HeadingSplit& split) {
    return split.IsTag() && sjis::TrimAllBlanks(split.headBefore).empty() &&
           sjis::IsWideDigitCode(sjis::FirstCharCode(split.headName));
}

// Wide or narrow digits only.
bool AllDigits(std::string_view text) {
    sjis::CharCursor cursor(text);
    while (!cursor.AtEnd()) {
        const sjis::CharRef ch = cursor.Next();
        const bool digit = ch.IsDoubleByte() ? sjis::IsWideDigitCode(ch.Code())
                                             : (ch.bytes[0] >= '0' && ch.bytes[0] <= '9');
        if (!digit) return false;
    }
    // Empty text ends up here too, so IsNumberedHeading first checks that the name is longer than
    // the head.
    return true;
}

}  // namespace

bool EndsSentence(std::string_view line) {
    const std::string_view text = sjis::TrimAllBlanks(line);
    if (text.size() < 2) return false;
    // Only a line whose last two bytes are those of 。 needs the walk that
    // tells whether they form its last character.
    const std::size_t last = text.size() - 2;
    if (sjis::CharCode(text.substr(last)) != kIdeographicFullStop) return false;
    // The two bytes can belong to different characters: メB is 83 81 42 in Windows-31J, so its last
    // two bytes read 8142 although the line ends in B.
    return sjis::StartsChar(text, last);
}

// The words, rules, reports and sink are held by reference and must outlive the renumberer; the
// ignore character is copied.
ParagraphRenumberer::ParagraphRenumberer(const RenumberWords& words, const RenumberRules& rules,
                                         RenumberReports& reports, LineSink& out,
                                         std::string_view ignoreChar, bool newNumbers)
    : words_(words),
      rules_(rules),
      reports_(reports),
      out_(out),
      ignoreChar_(ignoreChar),
      newNumbers_(newNumbers) {}

void ParagraphRenumberer::Line(std::string line) {
    const std::string lead = StripIgnoredLead(line, ignoreChar_);
    // Advances before anything is reported, so that findings carry the position of the line being
    // read.
    layout_.Advance(line.size());
    const HeadingSplit split = SplitHeading(line);
    // Has to run before this line is written, since the number belongs between the heading and
    // this line.
    if (headingWithoutNumber_) AddNumberAfterHeading(split);
    if (!split.IsTag()) {
        afterParagraphNumber_ = false;
        // Comes before the write, because a sentence break number goes above the line.
        if (numbering_) DescriptionLine(line);
        WriteWithLead(lead, line);
        return;
    }
    // The Tag only refers to locals of this call, so nothing may keep it after TagLine returns.
    TagLine({lead, line, split});
}

void ParagraphRenumberer::TagLine(const Tag& tag) {
    const std::string_view name = tag.split.headName;
    const bool textBefore = !sjis::TrimAllBlanks(tag.split.headBefore).empty();
    if (rules_.separateDocuments) {
        if (name == words_.docName) {
            OpenDocument(tag, textBefore);
            return;
        }
        if (!inDescriptionDocument_) {
            Copy(tag);
            return;
        }
    }
    // Text before a tag is never merged or dropped: the line is split and
    // this tag waits for the next run.
    if (textBefore) {
        SplitBeforeTag(tag);
        return;
    }
    // Without separate documents another document just ends the numbered part.
    if (name == words_.docName) {
        const std::string_view kind = sjis::TrimAllBlanks(tag.split.headAfter);
        if (kind != words_.description) {
            ReportDocumentName(kind, name);
            EndNumberedPart();
            Copy(tag);
            return;
        }
    }
    if (Contains(rules_.startTags, name)) {
        if (rules_.startAtNextTag) {
            startSeen_ = true;
        } else {
            numbering_ = true;
            previousEndsSentence_ = EndsSentence(tag.line);
        }
        Copy(tag);
        return;
    }
    // The end tag is tested first: one that directly follows a start tag clears startSeen_ instead
    // of opening the numbered part.
    if (IsEndTag(name)) {
        EndNumberedPart();
    } else if (startSeen_) {
        numbering_ = true;
    }
    if (!numbering_) {
        Copy(tag);
        return;
    }
    if (sjis::IsWideDigitCode(sjis::FirstCharCode(name))) {
        ParagraphNumber(tag);
        return;
    }
    // When HeadingTag returns false it has written nothing, and the heading is copied below like
    // other tags.
    if (IsNumberedHeading(name) && HeadingTag(tag)) return;
    // Formulas, tables, figures and headings that need no number are description lines.
    DescriptionLine(tag.line);
    Copy(tag);
}

void ParagraphRenumberer::OpenDocument(const Tag& tag, bool textBefore) {
    // The document changes even behind text: what follows is read as that document.
    const bool inDescription = inDescriptionDocument_;
    const std::string_view kind = sjis::TrimAllBlanks(tag.split.headAfter);
    ReportDocumentName(kind, tag.split.headName);
    inDescriptionDocument_ = kind == words_.description;
    EndNumberedPart();
    if (inDescriptionDocument_) {
        // Each description is numbered from 1, as the format check counts it.
        number_ = 0;
        previousEndsSentence_ = false;
    }
    // Outside a description even text before the tag is copied unchanged.
    if (textBefore && inDescription) {
        SplitBeforeTag(tag);
    } else {
        Copy(tag);
    }
}

void ParagraphRenumberer::ReportDocumentName(std::string_view kind, std::string_view name) {
    if (Contains(rules_.quietDocuments, kind)) return;
    Report(renumber_codes::kDocumentName, words_.docNameIs + std::string(kind) + words_.is, name,
           /*change=*/false);
}

void ParagraphRenumberer::SplitBeforeTag(const Tag& tag) {
    out_.WriteLine(tag.lead + std::string(tag.split.headBefore));
    // openPos counts from 1: with twelve bytes before the bracket it is 13, and substr(12) begins
    // at the bracket. The ignored lead stays with the first half.
    out_.WriteLine(tag.line.substr(tag.split.openPos - 1));
    // A split sets broken_ and not changed_, so a caller has to ask LineBroken as well as Changed.
    broken_ = true;
    Report(renumber_codes::kTextBeforeTag, words_.textBeforeTag, tag.split.headName);
    previousEndsSentence_ = EndsSentence(tag.line);
}

// With number_ at 6, 【００５０】 followed by text becomes a line for number 7, then the text on its own
// line behind one wide blank; since 50 is not 7, the change is reported.
void ParagraphRenumberer::ParagraphNumber(const Tag& tag) {
    const std::string_view name = tag.split.headName;
    ++number_;
    WriteNumberLine(/*replacesTag=*/true);
    if (!sjis::TrimAllBlanks(tag.split.headAfter).empty()) {
        out_.WriteLine(std::string(sjis::kWideBlank) +
                       std::string(sjis::TrimLeadingAllBlanks(tag.split.headAfter)));
    }
    if (sjis::TagNumber(name) != number_) {
        changed_ = true;
        Report(renumber_codes::kChanged,
               words_.openBracket + rules_.numberText(number_) + words_.changedTo, name);
    }
    // Stays set across following tag lines until a line without a tag or a sentence break number
    // clears it, so under kBefore several headings in a row share the number above them.
    afterParagraphNumber_ = true;
    previousEndsSentence_ = EndsSentence(tag.line);
}

bool ParagraphRenumberer::HeadingTag(const Tag& tag) {
    const std::string_view name = tag.split.headName;
    if (rules_.headingNumber == HeadingNumber::kAfter) {
        Copy(tag);
        // Whether a number is missing shows only at the next line. The layout line is stored now
        // because layout_ will have moved on by then.
        if (newNumbers_) headingWithoutNumber_ = {std::string(name), layout_.LayoutLine()};
        // Keeps the line after the heading from getting a sentence break number on top of the
        // heading's own.
        previousEndsSentence_ = false;
        return true;
    }
    if (!newNumbers_ || afterParagraphNumber_) return false;
    ++number_;
    WriteNumberLine();
    Copy(tag);
    Report(renumber_codes::kAddedBefore,
           words_.addedBefore + rules_.numberText(number_) + words_.added, name);
    changed_ = true;
    previousEndsSentence_ = EndsSentence(tag.line);
    return true;
}

void ParagraphRenumberer::AddNumberAfterHeading(const HeadingSplit& next) {
    const HeadingWithoutNumber heading = std::move(*headingWithoutNumber_);
    // Moving the value out leaves the optional engaged; without the reset the next line would add
    // another number.
    headingWithoutNumber_.reset();
    // Anything else, even another heading, means the number is missing: with number_ at 14, a line
    // for 15 goes in between.
    if (IsParagraphNumberTag(next)) return;
    ++number_;
    WriteNumberLine();
    // Bypasses Report, which would give the current line's position instead of the heading's.
    reports_.Add(renumber_codes::kAddedAfter,
                 words_.addedAfter + rules_.numberText(number_) + words_.added, heading.name,
                 heading.layoutLine, /*change=*/true);
    changed_ = true;
    previousEndsSentence_ = false;
}

// A new paragraph is assumed where the previous line ended in 。 and this one is indented by two
// narrow blanks or a wide one. The caller writes the line itself afterwards.
void ParagraphRenumberer::DescriptionLine(std::string_view line) {
    if (newNumbers_ && previousEndsSentence_ &&
        (sjis::StartsWith(line, "  ") || sjis::StartsWith(line, sjis::kWideBlank))) {
        ++number_;
        WriteNumberLine();
        Report(renumber_codes::kSentenceBreak,
               words_.sentenceBreak + rules_.numberText(number_) + words_.added, "");
        changed_ = true;
        afterParagraphNumber_ = false;
    }
    // A blank line makes this false, so an indented line after it gets no number here.
    previousEndsSentence_ = EndsSentence(line);
}

void ParagraphRenumberer::WriteNumberLine(bool replacesTag) {
    // Only raises a flag, and the line is still written; the caller has to check
    // TooManyParagraphs. With a largestNumber of 9999 the flag is set at 10000.
    if (number_ > rules_.largestNumber) tooMany_ = true;
    const std::string text = rules_.numberText(number_);
    out_.WriteNumberLine(rules_.numberLineLead + text + words_.closeBracket, text, replacesTag);
}

void ParagraphRenumberer::Copy(const Tag& tag) { WriteWithLead(tag.lead, tag.line); }

void ParagraphRenumberer::WriteWithLead(std::string_view lead, std::string_view line) {
    // Most lines have no ignored lead: they are written as they are, uncopied.
    if (lead.empty()) {
        out_.WriteLine(line);
        return;
    }
    withLead_.assign(lead);
    withLead_.append(line);
    out_.WriteLine(withLead_);
}

// number_ is kept, so a part opened again by a later start tag counts on; only OpenDocument sets
// it back to 0.
void ParagraphRenumberer::EndNumberedPart() {
    numbering_ = false;
    startSeen_ = false;
}

bool ParagraphRenumberer::IsNumberedHeading(std::string_view name) const {
    if (Contains(rules_.numberedHeads, name)) return true;
    for (const std::string& head : rules_.numberedVariants) {
        // For the head 実施例, the name 実施例１ leaves １ and matches, while a remainder with any
        // character other than a digit does not.
        if (name.size() > head.size() && sjis::StartsWith(name, head) &&
            AllDigits(name.substr(head.size()))) {
            return true;
        }
    }
    return false;
}

bool ParagraphRenumberer::IsEndTag(std::string_view name) const {
    return Contains(rules_.endTags, name) ||
           Contains(rules_.endTagLeads, sjis::FirstCharCode(name));
}

void ParagraphRenumberer::Report(std::string_view code, std::string_view message,
                                 std::string_view kind, bool change) {
    reports_.Add(code, message, kind, layout_.LayoutLine(), change);
}

}  // namespace kiran
