/*
 * Fills the word lists of the antecedent check and derives from them the tables that let a claim
 * be read character by character. The constructor first sorts the lists where one entry may begin
 * another, then marks the characters that can open or end a term, and lastly groups the
 * terminators by first character. The tables are built only here, so a change to a public list
 * afterwards is not seen by the look-ups.
 */
#include "checks/claims/claims_antecedent_rules.h"

#include <algorithm>

namespace kiran {
namespace {

// Longer entries first, so 及び is not read as a shorter word that starts it.
void LongestFirst(std::vector<std::u32string>& words) {
    std::stable_sort(words.begin(), words.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

}  // namespace

AntecedentRules::AntecedentRules()
    : openers{U"前記", U"上記", U"当該", U"該"},
      notOpeners{U"該当", U"前記載", U"上記載"},
      terminators{U"によって", U"における", U"及び",     U"並びに",   U"又は", U"若しくは",
                  U"および",   U"または",   U"ならびに", U"もしくは", U"かつ", U"から",
                  U"より",     U"まで",     U"を",       U"が",       U"に",   U"と",
                  U"は",       U"で",       U"へ",       U"や",       U"も"},
      notTerminators{U"ごと"},
      notTerms{U"とおり", U"通り", U"ように", U"よう", U"ごとく", U"如く"},
      punctuation(U"、。，．,.；：;:（）()「」『』【】［］[]〔〕｛｝{}＜＞<>"),
      refusedRanges{{U'\u2160', U'\u217F'},
                    {U'\u2460', U'\u24FF'},
                    {U'\u2776', U'\u2793'},
                    {U'\u3220', U'\u325F'},
                    {U'\u3280', U'\u32BF'}},
      adverbAfterVerb(U"より"),
      verbEndings(U"たる"),
      keptQualifiers{U"複数", U"所定", U"一対", U"一組"},
      ordinalMark(U"第"),
      numerals(U"０１２３４５６７８９一二三四五六七八九十百"),
      digits(U"０１２３４５６７８９"),
      counters(U"つ個本枚対組層段列"),
      pluralWords{U"複数",   U"２つ以上", U"二つ以上", U"２以上",
                  U"二以上", U"２個以上", U"二個以上"},
      pluralParticles(U"をが"),
      atLeast(U"少なくとも"),
      droppedQualifiers{U"それぞれの", U"各々の",   U"夫々の", U"全ての", U"すべての",
                        U"いずれかの", U"いずれの", U"一方の", U"他方の", U"各"},
      partSuffixes{U"ステップ", U"それぞれ", U"表面", U"上面", U"下面", U"側面", U"端部",   U"一端",
                   U"他端",     U"内部",     U"外部", U"内面", U"外面", U"全体", U"全量",   U"全長",
                   U"全面",     U"自体",     U"同士", U"各々", U"夫々", U"全て", U"すべて", U"部分",
                   U"一部",     U"近傍",     U"付近", U"周囲", U"周辺", U"以上", U"以下",   U"未満",
                   U"工程",     U"段階",     U"ごと", U"中",   U"内",   U"上",   U"下",     U"側",
                   U"間",       U"量",       U"数",   U"面",   U"毎",   U"時"},
      verbNounEndings(U"いきぎしじちにびみりえけげせぜてでねべめれ"),
      coordinators{U"及び",     U"並びに",   U"又は", U"若しくは", U"および", U"または",
                   U"ならびに", U"もしくは", U"、",   U"・",       U"や"},
      modifierEndings{U"されている", U"されていた", U"している", U"していた", U"された",
                      U"される",     U"させた",     U"させる",   U"られた",   U"られる",
                      U"した",       U"する",       U"れた",     U"れる"} {
    // Sorting has to precede the grouping below, which copies the terminators in list order. With
    // によって ahead of に, the text によって ends a term as one word of four characters instead of one.
    LongestFirst(openers);
    LongestFirst(terminators);
    LongestFirst(keptQualifiers);
    LongestFirst(droppedQualifiers);
    LongestFirst(partSuffixes);
    LongestFirst(coordinators);
    LongestFirst(modifierEndings);

    // One byte for each code point below 0x10000; a character above that has no class.
    constexpr std::size_t kPlane = 0x10000;
    classes.assign(kPlane, 0);
    // An opener also ends the term before it: in 前記基板該電極 the first term stops at 該, which the
    // reading tests only because it is marked here.
    for (const std::u32string& opener : openers) {
        Mark(opener.front(), kMayOpen);
        Mark(opener.front(), kMayEnd);
    }
    // A mark makes a character only a candidate: か is marked for から and かつ, but TerminatorAt still
    // compares the whole word.
    for (const std::u32string& word : terminators) Mark(word.front(), kMayEnd);
    for (const char32_t c : punctuation) {
        Mark(c, kMayEnd);
        Mark(c, kPunctuation);
    }
    // Both ends of a range are included, so 前記ローラ② gives the term ローラ.
    for (const auto& [first, last] : refusedRanges) {
        for (char32_t c = first; c <= last; ++c) {
            Mark(c, kMayEnd);
            Mark(c, kPunctuation);
        }
    }
    for (const char32_t c : numerals) Mark(c, kNumeral);

    // Group 0 stays empty and stands for "no terminator", so it must exist before the first word
    // is placed. Group numbers are stored in one byte, which limits the distinct first characters
    // to 255.
    terminatorGroups.emplace_back();
    terminatorGroupOf.assign(kPlane, 0);
    for (const std::u32string& word : terminators) {
        const char32_t front = word.front();
        if (front >= kPlane) continue;
        if (terminatorGroupOf[front] == 0) {
            terminatorGroupOf[front] = static_cast<std::uint8_t>(terminatorGroups.size());
            terminatorGroups.emplace_back();
        }
        terminatorGroups[terminatorGroupOf[front]].push_back(word);
    }
}

const std::vector<std::u32string>& AntecedentRules::TerminatorsFrom(char32_t c) const {
    // A character beyond the table falls to the empty group, so callers can loop over the result
    // without a test.
    return terminatorGroups[c < terminatorGroupOf.size() ? terminatorGroupOf[c] : 0];
}

void AntecedentRules::Mark(char32_t c, Class which) {
    if (c < classes.size()) classes[c] |= which;
}

}  // namespace kiran
