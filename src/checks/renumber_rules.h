// The rewrite rules of the renumbering, one line of the old text at a time:
// paragraph numbers of the description run from 1 without gaps, each alone on
// its line; optionally new numbers where a paragraph has none.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/layout.h"

namespace kiran {

class Listing;

// Where the rewritten lines go; each line gets its CR LF there.
class LineSink {
  public:
    virtual ~LineSink() = default;
    virtual void WriteLine(std::string_view line) = 0;
};

// The Windows-31J words of the renumbering, converted once per run.
struct RenumberWords {
    RenumberWords();

    std::string docName;                       // 書類名
    std::string description;                   // 明細書
    std::array<std::string, 2> detailedHeads;  // 発明の詳細な説明, 考案の詳細な説明
    std::array<std::string, 12> numberedHeads;  // sections that may receive a new number
    std::uint16_t figure;                       // 図
    std::uint16_t sign;                         // 符
    std::string paragraphLead;                  // "　　　【"
    std::string closeBracket;                   // 】
    std::string textBeforeTag;
    std::string docNameIs;  // 【書類名】が
    std::string is;         // です
    std::string addedBefore;
    std::string added;
    std::string openBracket;  // 【
    std::string changedTo;
    std::string sentenceBreak;
};

// Full-width paragraph number text: the last four digits ("０００１", "２３４５").
std::string ParagraphNumberText(int number);

// The line's last character, blanks aside, is "。".
bool EndsSentence(std::string_view line);

class ParagraphRenumberer {
  public:
    ParagraphRenumberer(const RenumberWords& words, Listing& listing, LineSink& out,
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

    const RenumberWords& words_;
    Listing& listing_;
    LineSink& out_;
    std::string ignoreChar_;
    bool newNumbers_;
    LayoutCounter layout_;

    int number_ = 0;
    bool inDescription_ = false;
    bool afterParagraphNumber_ = false;
    bool previousEndsSentence_ = false;  // the previous line ended in "。"
    bool changed_ = false;
    bool broken_ = false;
};

}  // namespace kiran
