#include "checks/terms/term_scanner.h"

#include <unicode/utf8.h>

namespace kiran {
namespace {

constexpr std::string_view kNo = "\xE3\x81\xAE";  // の

// True when a part's name follows at `offset`: の, a kanji or a katakana.
bool PartNameFollows(std::string_view utf8, std::size_t offset) {
    if (offset >= utf8.size()) return false;
    if (utf8.substr(offset, kNo.size()) == kNo) return true;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    auto i = static_cast<std::int32_t>(offset);
    UChar32 c = 0;
    U8_NEXT(bytes, i, static_cast<std::int32_t>(utf8.size()), c);
    return c > 0 && (IsKanji(static_cast<char32_t>(c)) ||
                     (IsKatakana(static_cast<char32_t>(c)) && c != 0x30FC));
}

}  // namespace

TermScanner::TermScanner(TermAnalyzer& analyzer, std::vector<VariantSet> sets)
    : analyzer_(analyzer), sets_(std::move(sets)) {
    for (std::size_t i = 0; i < sets_.size(); ++i) {
        setKeys_.push_back({WordKind::kSet, "S" + std::to_string(i), {}});
    }
}

void TermScanner::Scan(std::string_view line, const std::vector<TermPlaces::Segment>& segments,
                       const std::function<void(const TermOccurrence&)>& each) {
    for (const TermPlaces::Segment& segment : segments) {
        utf8_.Assign(line.substr(segment.start, segment.length), segment.start, decoder_);
        const std::string& text = utf8_.Text();
        boundary_.assign(text.size() + 1, 0);
        boundary_[0] = boundary_[text.size()] = 1;
        tokens_.clear();
        analyzer_.Analyse(text, [&](const TermToken& token) { tokens_.push_back(token); });
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            const TermToken& token = tokens_[i];
            const std::size_t end = token.utf8Offset + token.surface.size();
            boundary_[token.utf8Offset] = 1;
            boundary_[end] = 1;
            const WordKey key =
                KeyOfWord(token, i + 1 < tokens_.size() ? &tokens_[i + 1] : nullptr);
            if (key.kind == WordKind::kNone) continue;
            const std::size_t from = utf8_.SjisByteOf(token.utf8Offset);
            const std::size_t to = utf8_.SjisByteOf(end);
            const std::string_view written = line.substr(from, to - from);
            if (key.lemma.empty()) {
                each({&key, written, from, written, token.surface});
            } else {
                lemmaSjis_ = Utf8ToSjis(key.lemma);
                each({&key, written, from, lemmaSjis_, key.lemma});
            }
        }
        ScanSets(line, each);
    }
}

void TermScanner::ScanSets(std::string_view line,
                           const std::function<void(const TermOccurrence&)>& each) {
    const std::string_view text = utf8_.Text();
    for (std::size_t set = 0; set < sets_.size(); ++set) {
        for (const std::string& spelling : sets_[set].spellings) {
            for (std::size_t at = text.find(spelling); at != std::string_view::npos;
                 at = text.find(spelling, at + 1)) {
                std::size_t end = at + spelling.size();
                if (!boundary_[at] || !boundary_[end]) continue;
                const WordKey* key = &setKeys_[set];
                if (sets_[set].partName) {
                    if (!PartNameFollows(text, end)) continue;
                    // The ordinal with the name after it: 第２級 and 第二リン酸
                    // are two terms, 第１の部材 and 第一の部材 one.
                    const bool no = text.substr(end, kNo.size()) == kNo;
                    const std::size_t name = no ? end + kNo.size() : end;
                    std::size_t nameEnd = name + 1;
                    while (nameEnd < text.size() && !boundary_[nameEnd]) ++nameEnd;
                    if (name >= text.size()) continue;
                    ordinalKey_.kind = WordKind::kSet;
                    ordinalKey_.key = setKeys_[set].key + (no ? ":no:" : ":") +
                                      FoldWidth(text.substr(name, nameEnd - name));
                    key = &ordinalKey_;
                    end = nameEnd;
                }
                const std::size_t from = utf8_.SjisByteOf(at);
                const std::size_t to = utf8_.SjisByteOf(end);
                const std::string_view written = line.substr(from, to - from);
                each({key, written, from, written, text.substr(at, end - at)});
            }
        }
    }
}

}  // namespace kiran
