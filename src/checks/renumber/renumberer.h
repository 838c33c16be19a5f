// The rewrite of the renumbering, one line of the old text at a time:
// paragraph numbers of the numbered part run from 1 without gaps, each alone
// on its line; optionally new numbers where a paragraph has none. The layout's
// RenumberRules decide where that part is and how a number is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "checks/renumber/renumber_rules.h"
#include "checks/renumber/renumber_words.h"
#include "document/heading.h"
#include "document/layout.h"

namespace kiran {

class RenumberReports;

// Where the rewritten lines go; each line gets its CR LF there.
class LineSink {
  public:
    virtual ~LineSink() = default;
    virtual void WriteLine(std::string_view line) = 0;
    // A paragraph number line with its number text; `replacesTag` when it
    // stands for the paragraph number of the line being read, else the number
    // is new. A sink that rewrites a document in its own form uses these.
    virtual void WriteNumberLine(std::string_view line, std::string_view /*numberText*/,
                                 bool /*replacesTag*/) {
        WriteLine(line);
    }
};

// The line's last character, blanks aside, is "。".
bool EndsSentence(std::string_view line);

class ParagraphRenumberer {
  public:
    ParagraphRenumberer(const RenumberWords& words, const RenumberRules& rules,
                        RenumberReports& reports, LineSink& out, std::string_view ignoreChar,
                        bool newNumbers);

    // One line of the old text, without its line end.
    void Line(std::string line);

    bool Changed() const { return changed_; }
    bool LineBroken() const { return broken_; }
    int LastNumber() const { return number_; }
    // A number beyond the layout's largest was needed: the rewrite must stop.
    bool TooManyParagraphs() const { return tooMany_; }

  private:
    // A tag line without its ignored lead, and how it splits around the tag.
    struct Tag {
        const std::string& lead;
        std::string_view line;
        const HeadingSplit& split;
    };

    void TagLine(const Tag& tag);
    void OpenDocument(const Tag& tag, bool textBefore);
    void ReportDocumentName(std::string_view kind, std::string_view name);
    void SplitBeforeTag(const Tag& tag);
    void ParagraphNumber(const Tag& tag);
    // A numbered heading under the layout's HeadingNumber; false when it is
    // an ordinary tag after all.
    bool HeadingTag(const Tag& tag);
    void AddNumberAfterHeading(const HeadingSplit& next);
    void DescriptionLine(std::string_view line);
    void WriteNumberLine(bool replacesTag = false);
    void Copy(const Tag& tag);
    void WriteWithLead(std::string_view lead, std::string_view line);
    void EndNumberedPart();
    bool IsNumberedHeading(std::string_view name) const;
    bool IsEndTag(std::string_view name) const;
    // A finding at the current line; `change` when it says what the new text changed.
    void Report(std::string_view code, std::string_view message, std::string_view kind,
                bool change = true);

    const RenumberWords& words_;
    const RenumberRules& rules_;
    RenumberReports& reports_;
    LineSink& out_;
    std::string ignoreChar_;
    bool newNumbers_;
    LayoutCounter layout_;

    int number_ = 0;
    // Only a description document is renumbered (separateDocuments).
    bool inDescriptionDocument_ = true;
    bool startSeen_ = false;  // a start tag was seen and the numbered part opens at the next tag
    bool numbering_ = false;  // inside the numbered part
    bool afterParagraphNumber_ = false;
    bool previousEndsSentence_ = false;  // the previous line ended in "。"
    // A heading written last that still needs its paragraph number; the
    // finding is listed at the heading's line, not at the line after it.
    struct HeadingWithoutNumber {
        std::string name;
        std::int32_t layoutLine;
    };
    std::optional<HeadingWithoutNumber> headingWithoutNumber_;
    bool changed_ = false;
    bool broken_ = false;
    bool tooMany_ = false;
    std::string withLead_;  // a line written with its ignored lead, reused
};

}  // namespace kiran
