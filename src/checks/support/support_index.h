// Which pieces of the claims' names the description holds, found in one
// reading of the description.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiran {

// Codes in the form names are compared in: 「・」 dropped, a long-vowel mark
// that ends a katakana word dropped (ミキサー and ミキサ are one word), and
// kana between the kanji of one word dropped (取り付け部 and 取付部).
void MatchingForm(std::u16string_view text, std::u16string& out);

class SupportIndex {
  public:
    SupportIndex();

    // A name (matching form) whose pieces are to be looked for.
    void Add(std::u16string_view name);
    bool Empty() const { return nodes_.size() == 1; }

    // Marks every piece of an added name that `text` (matching form) holds.
    void Scan(std::u16string_view text);

    // True when the texts scanned hold the name, whole or as pieces of two
    // characters or more, none of them cutting a katakana word or a run of
    // letters and digits: 冷却水循環路 is held by 「冷却水の循環路」, シール部材
    // is not held by 「シート」 and 「部材」.
    bool Holds(std::u16string_view name) const;

  private:
    struct Node {
        std::vector<std::pair<char16_t, std::uint32_t>> children;
        bool seen = false;
    };
    std::uint32_t Child(std::uint32_t node, char16_t c) const;
    std::uint32_t AddChild(std::uint32_t node, char16_t c);

    std::vector<Node> nodes_;             // 0 is the root
    std::vector<std::uint32_t> firstOf_;  // the root's child for each code, 0 for none
};

}  // namespace kiran
