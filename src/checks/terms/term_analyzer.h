// The words of a Japanese text, found by the MeCab morphological analyser
// with the IPA dictionary.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace MeCab {
class Model;
class Tagger;
class Lattice;
}  // namespace MeCab

namespace kiran {

// One word as the analyser read it. The views point into the analysed text
// and the dictionary: they stay valid while both live. A word whose part of
// speech the caller does not want has only its surface and part of speech
// (learned once per part of speech): the rest of its entry is not read, so
// the dictionary's pages for it are never touched.
struct TermToken {
    std::string_view surface;       // UTF-8, as written
    std::size_t utf8Offset = 0;     // byte offset of the surface in the analysed text
    std::string_view partOfSpeech;  // 名詞, 動詞, 副詞 ...
    std::string_view subclass;      // 一般, 自立, 非自立, 数 ...
    std::string_view inflection;    // 基本形, 連用形 ...; "*" when it has none
    std::string_view lemma;         // dictionary form; empty for a word the dictionary lacks
    std::string_view reading;       // katakana; empty for a word the dictionary lacks
    bool known = true;              // the dictionary has the word
};

class TermAnalyzer {
  public:
    // Says whether the words of a part of speech and subclass are wanted.
    using WantedPart = std::function<bool(std::string_view, std::string_view)>;

    // Opens the dictionary in `dictionaryFolder` (the build's default when
    // empty). Returns null and sets `error` (UTF-8) when it cannot be read or
    // is not a UTF-8 dictionary.
    static std::unique_ptr<TermAnalyzer> Open(std::string& error, WantedPart wanted,
                                              const std::string& dictionaryFolder = {});
    ~TermAnalyzer();
    TermAnalyzer(const TermAnalyzer&) = delete;
    // One more analyser over the same dictionary, for another thread: the
    // dictionary is shared, each analyser keeps its own working state. Null
    // when the analyser cannot be made.
    std::unique_ptr<TermAnalyzer> Another() const;
    TermAnalyzer& operator=(const TermAnalyzer&) = delete;

    // Appends every word of the UTF-8 `text` to `words`, in order. A long
    // text is analysed in pieces cut after a sentence end (or, failing one, at
    // a character boundary), so memory stays small whatever the line's length.
    void Analyse(std::string_view text, std::vector<TermToken>& words);

  private:
    TermAnalyzer() = default;
    struct PartOfSpeech {
        bool seen = false;
        bool wanted = false;
        std::string_view name;
        std::string_view subclass;
    };
    // The part of speech of the dictionary's part-of-speech id, learned from
    // the first word of that id.
    const PartOfSpeech& PartOf(int posId, const char* feature);
    void AnalysePiece(std::string_view text, std::size_t offset, std::vector<TermToken>& words);

    bool StartTagger();

    struct Deleter {
        void operator()(MeCab::Tagger* tagger) const;
        void operator()(MeCab::Lattice* lattice) const;
    };
    std::shared_ptr<MeCab::Model> model_;
    std::unique_ptr<MeCab::Tagger, Deleter> tagger_;
    std::unique_ptr<MeCab::Lattice, Deleter> lattice_;
    WantedPart wanted_;
    std::vector<PartOfSpeech> parts_;  // by part-of-speech id
    PartOfSpeech unnumbered_;
};

}  // namespace kiran
