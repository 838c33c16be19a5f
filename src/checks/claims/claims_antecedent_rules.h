// The words that decide how a 「前記Ｘ」 of a claim is read and which earlier
// wording counts as introducing Ｘ. Kept as data so a reader sees the whole
// rule set in one place and a new form is one more entry.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kiran {

struct AntecedentRules {
    AntecedentRules();

    // Words that refer back to something already named (前記基板, 該基板, 当該基板).
    std::vector<std::u32string> openers;
    // What an opener never starts although it is spelt the same (該当, 前記載).
    std::vector<std::u32string> notOpeners;
    // Particles and conjunctions that end the noun phrase after an opener;
    // the の inside a term is not among them (前記基板の表面 is one term).
    std::vector<std::u32string> terminators;
    // Words holding a particle's spelling that end nothing (端末ごとの).
    std::vector<std::u32string> notTerminators;
    // What follows 前記の when it points back at the text, not at a thing
    // (前記のとおり, 前記のように).
    std::vector<std::u32string> notTerms;
    // A label in brackets that may begin a term: （Ａ）成分 is named by （Ａ）.
    char32_t labelOpen = U'（';
    char32_t labelClose = U'）';
    std::size_t labelMaxLength = 6;
    // Punctuation and brackets that end a term.
    std::u32string punctuation;
    // Ranges of characters a filing refuses (circled and bracketed numbers,
    // Roman numerals: 前記ローラ②): they end a term like punctuation.
    std::vector<std::pair<char32_t, char32_t>> refusedRanges;
    // A terminator spelt like an adverb when it follows the end of a verb
    // (前記回収されたより微細な材料: より belongs to the term).
    std::u32string adverbAfterVerb;  // より
    std::u32string verbEndings;      // た, る

    // Quantities and ordinals that are part of what is named: 第１の基板 is not
    // introduced by 基板 alone, nor 複数の基板 by 基板. The の after them is
    // not a point to shorten at, and may be written or left out.
    std::vector<std::u32string> keptQualifiers;  // 複数, 所定, 一対 ...
    std::u32string ordinalMark;                  // 第
    std::u32string numerals;                     // ０-９ and 一 to 十
    // A number inside a term states an amount, not a name: 前記樹脂１００質量部
    // refers to 樹脂.
    std::u32string digits;
    std::u32string counters;  // つ, 個, 本, 枚, 対 ...
    // Words for "more than one": 前記複数のＸ is introduced by Ｘを複数,
    // Ｘを２つ以上 and ２つ以上のＸ as well as by 複数のＸ.
    std::vector<std::u32string> pluralWords;
    // Particles between Ｘ and a plural word (Ｘを複数, Ｘが複数).
    std::u32string pluralParticles;
    std::u32string atLeast;  // 少なくとも
    // Distributive words the term may drop: 前記各基板 refers to 複数の基板.
    std::vector<std::u32string> droppedQualifiers;

    // Words for a part, side, amount or step of a thing already named that
    // may end a term: 前記基板上 and 前記基板表面 refer to 基板.
    std::vector<std::u32string> partSuffixes;

    // Last kana of a noun made from a verb (焼き戻し, 取り付け): the verb in
    // any form introduces it (焼き戻す, 取り付ける).
    std::u32string verbNounEndings;

    // Words joining nouns that share their last part: 陰極及び陽極材料
    // introduces 陰極材料, 第１及び第２の基板 introduces 第１の基板.
    std::vector<std::u32string> coordinators;

    // Endings of a verb used as a modifier (前記細断された電池): the term is
    // introduced when the verb and the noun after it both stand earlier.
    std::vector<std::u32string> modifierEndings;

    char32_t no = U'の';

    // Characters an opener, or a word or sign that ends a term, can begin
    // with: the reading skips every other character at once.
    bool MayOpen(char32_t c) const { return Has(c, kMayOpen); }
    bool MayEnd(char32_t c) const { return Has(c, kMayEnd); }
    // Membership of `punctuation` and `numerals`, looked up by table.
    bool IsPunctuation(char32_t c) const { return Has(c, kPunctuation); }
    bool IsNumeral(char32_t c) const { return Has(c, kNumeral); }

    // The terminators that start with `c`, longest first.
    const std::vector<std::u32string>& TerminatorsFrom(char32_t c) const;

  private:
    enum Class : std::uint8_t { kMayOpen = 1, kMayEnd = 2, kPunctuation = 4, kNumeral = 8 };
    bool Has(char32_t c, Class which) const {
        return c < classes.size() && (classes[c] & which) != 0;
    }
    void Mark(char32_t c, Class which);

    std::vector<std::uint8_t> classes;  // the classes of each character of the first plane
    // `terminators` grouped by their first character, and the group of each
    // character (0 for none: the first group is always empty).
    std::vector<std::vector<std::u32string>> terminatorGroups;
    std::vector<std::uint8_t> terminatorGroupOf;
};

}  // namespace kiran
