// When two spellings of a word are one term written two ways: the key that
// brings a word's spellings together and the test that tells a variant from
// another word with the same reading (機関 and 期間 are both キカン).
// Texts here are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "checks/terms/term_analyzer.h"

namespace kiran {

// How a word's spellings may differ.
enum class WordKind : std::uint8_t {
    kNone,      // no term: particles, numbers, symbols, formal nouns, auxiliary verbs
    kKatakana,  // katakana only: by the long-vowel mark ー (モータ, モーター)
    kLatin,     // Latin letters (and digits): by width (ＬＥＤ, LED)
    kNoun,      // nouns, adverbs, conjunctions: by okurigana or kanji against kana
    kVerb,      // verbs and adjectives: by okurigana only (取り付ける, 取付ける)
    kSet,       // a variant set of the table: every spelling of it is the term
};

struct WordKey {
    WordKind kind = WordKind::kNone;
    std::string key;  // spellings with one key may be one term; empty for kNone
    // The spelling the word is counted under when not its surface: a verb's
    // or adjective's dictionary form (取付けられ and 取付ける count as 取付ける).
    std::string_view lemma;
};

// True when words of this part of speech and subclass can be terms; the
// analyser reads no more of the others.
bool MayBeTerm(std::string_view partOfSpeech, std::string_view subclass);

// The key of an analysed word: katakana without its long-vowel marks, Latin
// letters in half width, other words their part of speech and reading. A
// verb's stem form not followed by an auxiliary or a conjunctive particle is
// used as a noun (部材の組合せ) and shares the nouns' key; followed by one
// (組み立てた) it is a verb: the noun 組立て and the verb 組み立てる are the
// official pair, not two spellings. `next` is the word after it, if any.
WordKey KeyOfWord(const TermToken& token, const TermToken* next = nullptr);

// True when two different spellings that share a reading key are one term: the kanji of one are the
// kanji of the other in order, all of them (verbs) or some (nouns: 組合せ,
// くみ合わせ; a noun in kana only when it is at least two characters).
// `verbA`, `verbB`: the spelling was only ever read as a verb or adjective.
bool AreVariants(std::string_view a, bool verbA, std::string_view b, bool verbB);

// True when two katakana spellings with one key are one term: the one ends in
// a long-vowel mark the other lacks (モータ, モーター; not ビル, ビール), or both
// are long enough that a mark inside cannot make another word
// (インタフェース, インターフェース; not スパー, スーパー).
bool AreKatakanaVariants(std::string_view a, std::string_view b);

// The reading of a verb's dictionary form from the reading of one of its
// forms (取付け トリツケ, 取付ける: トリツケル); empty when they do not line up.
std::string LemmaReading(std::string_view surface, std::string_view reading,
                         std::string_view lemma);

// Unicode helpers the key is made with (exposed for the table of variant sets).
// Full-width ASCII and half-width katakana in their usual width.
std::string FoldWidth(std::string_view utf8);
// The kanji of a text in order (々 counts as a kanji).
std::u32string KanjiOf(std::string_view utf8);
// True for kanji (and 々 〆), katakana (and ー) characters.
bool IsKanji(char32_t c);
bool IsKatakana(char32_t c);

}  // namespace kiran
