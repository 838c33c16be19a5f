// The rewrite rules of the renumbering for a document in the current filing
// layout: paragraph numbers stand at the start of their own line directly
// after the heading, run through the whole description document and have five
// digits from 10000 on; claims and abstract documents are copied unchanged.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/renumber_rules.h"
#include "document/layout.h"

namespace kiran {

class Listing;

// Full-width paragraph number text of the current layout: four digits, five
// from 10000 on ("０００１", "１００００").
std::string CurrentParagraphNumberText(int number);

class CurrentParagraphRenumberer {
  public:
    CurrentParagraphRenumberer(const RenumberWords& words, Listing& listing, LineSink& out,
                               std::string_view ignoreChar, bool newNumbers);

    // One line of the old text, without its line end.
    void Line(std::string line);

    bool Changed() const { return changed_; }
    bool LineBroken() const { return broken_; }
    int LastNumber() const { return number_; }

  private:
    void TagLine(const std::string& lead, std::string_view line);
    void DescriptionLine(std::string_view line);
    void WriteNumberLine();
    void Report(std::string_view message, std::string_view kind);
    bool IsTextHeading(std::string_view name) const;
    bool IsFilingDocument(std::string_view kind) const;

    const RenumberWords& words_;
    Listing& listing_;
    LineSink& out_;
    std::string ignoreChar_;
    bool newNumbers_;
    LayoutCounter layout_;

    // Converted once: the headings a paragraph number follows, the documents
    // of a filing, and the other words of this layout.
    std::vector<std::string> textHeadings_;
    std::vector<std::string> filingDocuments_;
    std::string example_;
    std::array<std::string, 2> titles_;
    std::string sequenceListing_;
    std::string addedAfter_;

    int number_ = 0;
    // Lines before the first 【書類名】 belong to a description without a label.
    bool inDescriptionDocument_ = true;
    bool titleSeen_ = false;  // the title was seen and the numbered part may start
    bool numbering_ = false;  // inside the numbered part
    bool previousEndsSentence_ = false;
    // A heading written last that still needs its paragraph number.
    std::optional<std::string> headingWithoutNumber_;
    bool changed_ = false;
    bool broken_ = false;
};

}  // namespace kiran
