// The terms written in the read parts of one line: the analyser's words and
// the spellings of the variant sets of the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "checks/terms/term_analyzer.h"
#include "checks/terms/term_line.h"
#include "checks/terms/term_places.h"
#include "checks/terms/term_spelling.h"
#include "checks/terms/term_table.h"
#include "common/unicode.h"

namespace kiran {

struct TermOccurrence {
    WordKind kind = WordKind::kNone;
    std::string_view key;        // the term's key (WordKey::key)
    std::string_view sjis;       // the spelling as written, a view into the line
    std::size_t sjisOffset = 0;  // byte offset of the spelling in the line
    // The spelling it counts under (Windows-31J and UTF-8): as written, or a
    // verb's dictionary form.
    std::string_view countedSjis;
    std::string_view countedUtf8;
};

class TermScanner {
  public:
    TermScanner(TermAnalyzer& analyzer, std::vector<VariantSet> sets);

    void Scan(std::string_view line, std::span<const TermPlaces::Segment> segments,
              const std::function<void(const TermOccurrence&)>& each);

  private:
    void ScanSets(std::string_view line, const std::function<void(const TermOccurrence&)>& each);

    // A spelling of the table, by its set and its place in the set.
    struct SpellingRef {
        std::size_t set = 0;
        std::size_t spelling = 0;
    };
    struct SetMatch {
        SpellingRef ref;
        std::size_t at = 0;  // UTF-8 byte offset in the segment
    };

    TermAnalyzer& analyzer_;
    std::vector<VariantSet> sets_;
    std::vector<WordKey> setKeys_;
    // The table's spellings by their first character (its UTF-8 bytes), so a
    // line is read once instead of once per spelling.
    std::unordered_map<std::uint32_t, std::vector<SpellingRef>> byFirstChar_;
    std::vector<SetMatch> matches_;
    WordKey ordinalKey_;
    // Dictionary forms in Windows-31J, converted once each: a text holds few
    // of them, and a conversion opens two converters.
    std::unordered_map<std::string, std::string> lemmaSjis_;
    Utf8Line utf8_;
    std::vector<TermToken> tokens_;
    std::vector<char> boundary_;  // per UTF-8 byte: a word starts or ends there
};

}  // namespace kiran
