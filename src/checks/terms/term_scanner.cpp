/*
 * Finds the terms in the chosen segments of a Windows-31J line and hands them to a callback. Each
 * segment is converted to UTF-8 and split into words; the words are keyed and reported first, and
 * their edges are recorded in a boundary map. The table's spellings are then searched in the same
 * text, using that map to accept only matches that start and end at word edges. The buffers are
 * members reused from segment to segment, so one scanner serves one scan at a time, and the
 * callback must copy an occurrence's key to keep it.
 */
#include "checks/terms/term_scanner.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <tuple>

namespace kiran {
namespace {

constexpr std::string_view kNo = "\xE3\x81\xAE";  // の

// True when a part's name follows at `offset`: の, a kanji or a katakana.
bool PartNameFollows(std::string_view utf8, std::size_t offset) {
    // A name cannot begin with the long-vowel mark, so ー is refused although IsKatakana accepts
    // it. A malformed character comes back negative and is refused too. After の nothing more is
    // checked here; ScanSets itself handles a の that ends the text.
    if (offset >= utf8.size()) return false;
    if (utf8.substr(offset, kNo.size()) == kNo) return true;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    auto i = static_cast<std::int32_t>(offset);
    UChar32 c = 0;
    U8_NEXT(bytes, i, static_cast<std::int32_t>(utf8.size()), c);
    return c > 0 && (IsKanji(static_cast<char32_t>(c)) ||
                     (IsKatakana(static_cast<char32_t>(c)) && c != 0x30FC));
}

// The bytes of the UTF-8 character at `offset`, packed; 0 when none starts
// there (a trailing byte, or a character cut off by the end).
std::uint32_t FirstCharAt(std::string_view utf8, std::size_t offset) {
    if (offset >= utf8.size()) return 0;
    const auto lead = static_cast<std::uint8_t>(utf8[offset]);
    if (U8_IS_TRAIL(lead)) return 0;
    const std::size_t length = 1 + static_cast<std::size_t>(U8_COUNT_TRAIL_BYTES(lead));
    if (offset + length > utf8.size()) return 0;
    std::uint32_t packed = 0;
    // At most four bytes are shifted in, so they fit 32 bits: の becomes 0xE381AE.
    for (std::size_t i = 0; i < length; ++i) {
        packed = (packed << 8) | static_cast<std::uint8_t>(utf8[offset + i]);
    }
    return packed;
}

}  // namespace

TermScanner::TermScanner(TermAnalyzer& analyzer, std::vector<VariantSet> sets)
    : analyzer_(analyzer), sets_(std::move(sets)) {
    for (std::size_t i = 0; i < sets_.size(); ++i) {
        // setKeys_ runs parallel to sets_, so one index serves both. The S prefix keeps these keys
        // apart from the K, L and R keys of KeyOfWord.
        setKeys_.push_back({WordKind::kSet, "S" + std::to_string(i), {}});
        for (std::size_t j = 0; j < sets_[i].spellings.size(); ++j) {
            const std::uint32_t first = FirstCharAt(sets_[i].spellings[j], 0);
            // Keeping 0 out of the index means a lookup with FirstCharAt's failure value finds
            // nothing.
            if (first != 0) byFirstChar_[first].push_back({i, j});
        }
    }
}

void TermScanner::Scan(std::string_view line, std::span<const TermPlaces::Segment> segments,
                       const std::function<void(const TermOccurrence&)>& each) {
    for (const TermPlaces::Segment& segment : segments) {
        utf8_.Assign(line.substr(segment.start, segment.length), segment.start);
        const std::string& text = utf8_.Text();
        // One entry more than the text has bytes, so that the offset just past the last word can
        // be looked up as well.
        boundary_.assign(text.size() + 1, 0);
        boundary_[0] = boundary_[text.size()] = 1;
        tokens_.clear();
        analyzer_.Analyse(text, tokens_);
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            const TermToken& token = tokens_[i];
            const std::size_t end = token.utf8Offset + token.surface.size();
            // Edges are marked before words without a key are skipped, because a table spelling
            // may begin or end at a particle or another word that is no term itself.
            boundary_[token.utf8Offset] = 1;
            boundary_[end] = 1;
            const WordKey key =
                KeyOfWord(token, i + 1 < tokens_.size() ? &tokens_[i + 1] : nullptr);
            if (key.kind == WordKind::kNone) continue;
            const std::size_t from = utf8_.SjisByteOf(token.utf8Offset);
            const std::size_t to = utf8_.SjisByteOf(end);
            const std::string_view written = line.substr(from, to - from);
            if (key.lemma.empty()) {
                each({key.kind, key.key, written, from, written, token.surface});
            } else {
                // The dictionary form is converted only when first met. Later insertions do not
                // move map elements, so the view passed to the callback stays good while the
                // scanner lives.
                auto [entry, added] = lemmaSjis_.try_emplace(std::string(key.lemma));
                if (added) entry->second = Utf8ToSjis(key.lemma);
                each({key.kind, key.key, written, from, entry->second, key.lemma});
            }
        }
        // Runs only after the loop, since it needs the boundaries of all the segment's words.
        ScanSets(line, each);
    }
}

void TermScanner::ScanSets(std::string_view line,
                           const std::function<void(const TermOccurrence&)>& each) {
    const std::string_view text = utf8_.Text();
    // A spelling counts only where a word starts, so only those places are
    // looked up.
    matches_.clear();
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!boundary_[at]) continue;
        const auto found = byFirstChar_.find(FirstCharAt(text, at));
        if (found == byFirstChar_.end()) continue;
        for (const SpellingRef& ref : found->second) {
            const std::string& spelling = sets_[ref.set].spellings[ref.spelling];
            if (text.substr(at, spelling.size()) == spelling) matches_.push_back({ref, at});
        }
    }
    // Set by set, spelling by spelling, then by place.
    std::sort(matches_.begin(), matches_.end(), [](const SetMatch& a, const SetMatch& b) {
        return std::tie(a.ref.set, a.ref.spelling, a.at) <
               std::tie(b.ref.set, b.ref.spelling, b.at);
    });
    for (const SetMatch& match : matches_) {
        const std::size_t set = match.ref.set;
        const std::size_t at = match.at;
        std::size_t end = at + sets_[set].spellings[match.ref.spelling].size();
        // The end must be a word edge too: 又 is not counted inside 又は when the analyser reads 又は
        // as one word.
        if (!boundary_[end]) continue;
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
            // The key joins set, link and name: 第１の部材 and 第一の部材 both end in ":no:部材", while 第２級
            // ends in ":級". Folding the width lets a name in full-width and half-width letters
            // share a key.
            ordinalKey_.key = setKeys_[set].key + (no ? ":no:" : ":") +
                              FoldWidth(text.substr(name, nameEnd - name));
            key = &ordinalKey_;
            // The reported spelling now covers the ordinal and the name. The name runs to the next
            // word edge, and the edge set at the end of the text stops the search at the latest.
            end = nameEnd;
        }
        const std::size_t from = utf8_.SjisByteOf(at);
        const std::size_t to = utf8_.SjisByteOf(end);
        const std::string_view written = line.substr(from, to - from);
        each({key->kind, key->key, written, from, written, text.substr(at, end - at)});
    }
}

}  // namespace kiran
