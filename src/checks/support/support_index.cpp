#include "checks/support/support_index.h"

#include "checks/support/support_text.h"

namespace kiran {
namespace {

// Names are short; a longer run adds nothing a shorter piece does not.
constexpr std::size_t kMaxPiece = 32;

bool IsAlnum(char16_t c) { return codes::IsLatin(c) || codes::IsDigit(c); }

// A piece may not start or end inside a katakana word or a run of letters and digits.
bool CutsWord(std::u16string_view name, std::size_t at) {
    if (at == 0 || at >= name.size()) return false;
    const char16_t a = name[at - 1];
    const char16_t b = name[at];
    return (codes::IsKatakana(a) && codes::IsKatakana(b)) || (IsAlnum(a) && IsAlnum(b));
}

// Particles, which join two words even between kanji:
// の を が は に と で へ も や か な.
constexpr bool IsParticle(char16_t c) {
    switch (c) {
        case 0x82CC:
        case 0x82F0:
        case 0x82AA:
        case 0x82CD:
        case 0x82C9:
        case 0x82C6:
        case 0x82C5:
        case 0x82D6:
        case 0x82E0:
        case 0x82E2:
        case 0x82A9:
        case 0x82C8:
            return true;
        default:
            return false;
    }
}

// Kana written between two kanji of one word (取り付け部, 受け皿): a claim
// may leave them out (取付部). A particle there joins two words and stays.
std::size_t OkuriganaLength(std::u16string_view text, std::size_t at) {
    if (at == 0 || !codes::IsKanji(text[at - 1])) return 0;
    std::size_t end = at;
    while (end < text.size() && end - at < 3 && codes::IsHiragana(text[end])) {
        if (IsParticle(text[end])) return 0;
        ++end;
    }
    const std::size_t length = end - at;
    return length >= 1 && length <= 2 && end < text.size() && codes::IsKanji(text[end]) ? length
                                                                                        : 0;
}

}  // namespace

void MatchingForm(std::u16string_view text, std::u16string& out) {
    out.resize(text.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == codes::kMiddleDot) continue;
        if (c == codes::kLongVowel && i > 0 && codes::IsKatakana(text[i - 1]) &&
            (i + 1 >= text.size() || !codes::IsKatakana(text[i + 1]))) {
            continue;
        }
        if (codes::IsHiragana(c) && i > 0 && codes::IsKanji(text[i - 1])) {
            if (const std::size_t skip = OkuriganaLength(text, i); skip > 0) {
                i += skip - 1;
                continue;
            }
        }
        out[kept++] = c;
    }
    out.resize(kept);
}

SupportIndex::SupportIndex() : nodes_(1), firstOf_(0x10000, 0) {}

std::uint32_t SupportIndex::Child(std::uint32_t node, char16_t c) const {
    if (node == 0) return firstOf_[c];
    for (const auto& [code, child] : nodes_[node].children) {
        if (code == c) return child;
    }
    return 0;
}

std::uint32_t SupportIndex::AddChild(std::uint32_t node, char16_t c) {
    if (const std::uint32_t found = Child(node, c); found != 0) return found;
    const auto added = static_cast<std::uint32_t>(nodes_.size());
    nodes_.emplace_back();
    if (node == 0) {
        firstOf_[c] = added;
    } else {
        nodes_[node].children.emplace_back(c, added);
    }
    return added;
}

void SupportIndex::Add(std::u16string_view name) {
    for (std::size_t start = 0; start < name.size(); ++start) {
        std::uint32_t node = 0;
        for (std::size_t k = start; k < name.size() && k - start < kMaxPiece; ++k) {
            node = AddChild(node, name[k]);
        }
    }
}

void SupportIndex::Scan(std::u16string_view text) {
    for (std::size_t p = 0; p < text.size(); ++p) {
        std::uint32_t node = firstOf_[text[p]];
        for (std::size_t k = p + 1; node != 0; ++k) {
            nodes_[node].seen = true;
            if (k >= text.size()) break;
            node = Child(node, text[k]);
        }
    }
}

bool SupportIndex::Holds(std::u16string_view name) const {
    std::vector<char> reached(name.size() + 1, 0);
    reached[0] = 1;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (!reached[i] || CutsWord(name, i)) continue;
        std::uint32_t node = 0;
        for (std::size_t j = i; j < name.size() && j - i < kMaxPiece; ++j) {
            node = Child(node, name[j]);
            if (node == 0) break;
            if (j > i && nodes_[node].seen && !CutsWord(name, j + 1)) reached[j + 1] = 1;
        }
    }
    return reached[name.size()] != 0;
}

}  // namespace kiran
