/*
 * Turns each old line into one or more output lines, with paragraph numbers counted afresh. Line
 * removes the ignored lead, then passes tags to TagLine and, inside the numbered part, other lines
 * to DescriptionLine. That part opens at a detailed description heading and closes at a figure or
 * sign tag or at the label of another kind of document. The flags carry what earlier lines
 * decided, so one object must receive the whole text in order.
 */
#include "checks/renumber_rules.h"

#include "checks/listing.h"
#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/heading.h"
#include "document/ignored_lead.h"

namespace kiran {
namespace {

constexpr std::uint16_t kIdeographicFullStop = 0x8142;  // 。

}  // namespace

// Message parts are joined around a number: addedBefore, the text for 3 and added give
// 前に【０００３】を付加しました. figure and sign are single character codes, to be compared with the first
// character of a tag name.
RenumberWords::RenumberWords()
    : docName(Sj("書類名")),
      description(Sj("明細書")),
      detailedHeads{Sj("発明の詳細な説明"), Sj("考案の詳細な説明")},
      numberedHeads{Sj("発明の属する技術分野"),
                    Sj("従来の技術"),
                    Sj("発明が解決しようとする課題"),
                    Sj("課題を解決するための手段"),
                    Sj("発明の実施の形態"),
                    Sj("実施例"),
                    Sj("発明の効果"),
                    Sj("図面の簡単な説明"),
                    Sj("考案の属する技術分野"),
                    Sj("考案が解決しようとする課題"),
                    Sj("考案の実施の形態"),
                    Sj("考案の効果")},
      figure(sjis::CharCode(Sj("図"))),
      sign(sjis::CharCode(Sj("符"))),
      paragraphLead(Sj("　　　【")),
      closeBracket(Sj("】")),
      textBeforeTag(Sj("【？？？】の前にスペース以外の文字があったので改行しました。"
                       "再度チェックが必要です")),
      docNameIs(Sj("【書類名】が")),
      is(Sj("です")),
      addedBefore(Sj("前に【")),
      added(Sj("】を付加しました")),
      openBracket(Sj("【")),
      changedTo(Sj("】に変えました")),
      sentenceBreak(Sj("「。」「改行」「空白」を発見しましたので【")) {}

std::string ParagraphNumberText(int number) {
    // Three leading zeros guarantee at least the eight bytes, four full-width digits, that are cut
    // from the end: 12 becomes ０００１２ and then ００１２, while 12345 leaves ２３４５.
    const std::string text = "\x82\x4F\x82\x4F\x82\x4F" + sjis::WideNumText(number);  // ０００ + n
    return text.substr(text.size() - 8);
}

ParagraphRenumberer::ParagraphRenumberer(const RenumberWords& words, Listing& listing,
                                         LineSink& out, std::string_view ignoreChar,
                                         bool newNumbers)
    : words_(words),
      listing_(listing),
      out_(out),
      ignoreChar_(ignoreChar),
      newNumbers_(newNumbers) {}

bool EndsSentence(std::string_view line) {
    const std::string_view text = sjis::TrimAllBlanks(line);
    if (text.size() < 2) return false;
    // The last character is found by counting from the front, since the final two bytes may belong
    // to different characters: メB ends in the bytes 81 42, which would pass for 。.
    const std::size_t last = sjis::ByteOffsetOfChar(text, sjis::CharCount(text) - 1);
    return sjis::CharCode(text.substr(last)) == kIdeographicFullStop;
}

void ParagraphRenumberer::Report(std::string_view message, std::string_view kind) {
    listing_.ReportLine(message, kind, layout_.LayoutLine());
}

// Writes number_ as it stands; callers raise it first.
void ParagraphRenumberer::WriteNumberLine() {
    out_.WriteLine(words_.paragraphLead + ParagraphNumberText(number_) + words_.closeBracket);
}

void ParagraphRenumberer::Line(std::string line) {
    const std::string lead = StripIgnoredLead(line, ignoreChar_);
    // Advanced before anything is reported, because Report takes its position from layout_. The
    // ignored lead does not count towards the length.
    layout_.Advance(line.size());
    const HeadingSplit split = SplitHeading(line);
    if (!split.IsTag()) {
        afterParagraphNumber_ = false;
        if (inDescription_) DescriptionLine(line);
        out_.WriteLine(lead + line);
        return;
    }
    TagLine(lead, line);
}

void ParagraphRenumberer::TagLine(const std::string& lead, std::string_view line) {
    const HeadingSplit split = SplitHeading(line);
    const std::string_view name = split.headName;
    const std::uint16_t nameLead = sjis::FirstCharCode(name);

    // Tested before any other rule, so a tag behind text neither takes a number nor opens or
    // closes the numbered part in this run.
    if (!sjis::TrimAllBlanks(split.headBefore).empty()) {
        // Text before a tag is never merged or dropped: the line is split and
        // this tag waits for the next run.
        out_.WriteLine(lead + std::string(split.headBefore));
        out_.WriteLine(line.substr(split.openPos - 1));
        broken_ = true;
        Report(words_.textBeforeTag, name);
        previousEndsSentence_ = EndsSentence(line);
        return;
    }
    const auto copy = [&] { out_.WriteLine(lead + std::string(line)); };

    if (name == words_.docName) {
        const std::string_view kind = sjis::TrimAllBlanks(split.headAfter);
        // The label of a description document falls through and opens nothing; numbering waits for
        // a detailed description heading.
        if (kind != words_.description) {
            Report(words_.docNameIs + std::string(kind) + words_.is, name);
            inDescription_ = false;
            copy();
            return;
        }
    }
    if (name == words_.detailedHeads[0] || name == words_.detailedHeads[1]) {
        inDescription_ = true;
        previousEndsSentence_ = EndsSentence(line);
        copy();
        return;
    }
    // Only the first character is compared, so 図１ and 図２ both end the numbered part.
    if (nameLead == words_.figure || nameLead == words_.sign) {
        inDescription_ = false;
        copy();
        return;
    }
    if (!inDescription_) {
        copy();
        return;
    }
    // In this layout the number stands above the heading. The flag stays set across tags that
    // directly follow a paragraph number, so headings there get no further one; a line without a
    // tag clears it.
    if (newNumbers_ && !afterParagraphNumber_) {
        for (const std::string& numbered : words_.numberedHeads) {
            if (name != numbered) continue;
            ++number_;
            WriteNumberLine();
            copy();
            Report(words_.addedBefore + ParagraphNumberText(number_) + words_.added, name);
            changed_ = true;
            previousEndsSentence_ = EndsSentence(line);
            return;
        }
    }
    // The count replaces whatever the tag said: if ０００５ comes third, ０００３ is written and the
    // change reported. Text behind the tag moves to a line of its own, indented by one full-width
    // blank.
    if (sjis::IsWideDigitCode(nameLead)) {
        ++number_;
        WriteNumberLine();
        if (!sjis::TrimAllBlanks(split.headAfter).empty()) {
            out_.WriteLine(std::string(sjis::kWideBlank) +
                           std::string(sjis::TrimLeadingAllBlanks(split.headAfter)));
        }
        if (sjis::TagNumber(name) != number_) {
            changed_ = true;
            Report(words_.openBracket + ParagraphNumberText(number_) + words_.changedTo, name);
        }
        afterParagraphNumber_ = true;
        previousEndsSentence_ = EndsSentence(line);
        return;
    }
    // Formulas, tables and headings that need no number are description lines.
    DescriptionLine(line);
    copy();
}

void ParagraphRenumberer::DescriptionLine(std::string_view line) {
    if (newNumbers_ && previousEndsSentence_ &&
        (sjis::StartsWith(line, "  ") || sjis::StartsWith(line, sjis::kWideBlank))) {
        ++number_;
        WriteNumberLine();
        Report(words_.sentenceBreak + ParagraphNumberText(number_) + words_.added, "");
        changed_ = true;
        // Matters when the line is a tag: the new number belongs to that tag, and a numbered
        // heading after it can still get its own.
        afterParagraphNumber_ = false;
    }
    previousEndsSentence_ = EndsSentence(line);
}

}  // namespace kiran
