/*
 * Decides which words may be spellings of one term, in two stages. KeyOfWord gives a word a key
 * from its folded katakana or Latin text, or else from its reading, with a prefix that keeps the
 * groups apart. Words sharing a key are only candidates: AreKatakanaVariants and AreVariants then
 * compare the spellings themselves, since different words can share a key. The functions keep no
 * state, but a WordKey's lemma is a view into the token and must not outlive its text.
 */
#include "checks/terms/term_spelling.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace kiran {
namespace {

constexpr char32_t kLongVowel = 0x30FC;  // ー

template <typename Each>
void ForEachChar(std::string_view utf8, Each&& each) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(utf8.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        // A malformed sequence becomes U+FFFD, which none of the character classes here accept, so
        // a damaged word gets neither a katakana nor a Latin key.
        each(static_cast<char32_t>(c < 0 ? 0xFFFD : c));
    }
}

void AppendUtf8(std::u32string_view chars, std::string& out) {
    for (const char32_t c : chars) {
        std::uint8_t buffer[4];
        std::int32_t length = 0;
        UBool error = false;
        U8_APPEND(buffer, length, 4, static_cast<UChar32>(c), error);
        // Values that have no UTF-8 form, such as surrogates, are dropped.
        if (!error)
            out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
    }
}

bool IsHiragana(char32_t c) { return c >= 0x3041 && c <= 0x309F; }
bool IsAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }

std::size_t CharCount(std::string_view utf8) {
    std::size_t count = 0;
    ForEachChar(utf8, [&](char32_t) { ++count; });
    return count;
}

bool IsSubsequence(std::u32string_view part, std::u32string_view whole) {
    // One greedy pass is enough: 合 is found in 組合, but 合組 is not. An empty part matches
    // everything, which is why AreVariants adds a length test for words without kanji.
    std::size_t at = 0;
    for (const char32_t c : whole) {
        if (at < part.size() && part[at] == c) ++at;
    }
    return at == part.size();
}

// Katakana without its long-vowel marks; empty when the word is not katakana
// only or keeps fewer than two other characters.
std::string KatakanaKey(std::string_view folded) {
    std::size_t kept = 0;
    bool katakana = true;
    ForEachChar(folded, [&](char32_t c) {
        katakana = katakana && IsKatakana(c);
        if (c != kLongVowel) ++kept;
    });
    // モーター and モータ both keep モ and タ and get the key Kモタ. キー keeps one character and gets no key
    // here; KeyOfWord then goes on to its reading.
    if (!katakana || kept < 2) return {};
    // Katakana only, so every character is whole: the key is the text's own
    // bytes without the marks.
    std::string key = "K";
    constexpr std::string_view kMark = "\xE3\x83\xBC";  // ー
    for (std::size_t at = 0; at < folded.size();) {
        const std::size_t mark = folded.find(kMark, at);
        // Without a further mark the count is huge, and substr cuts it to the rest of the text.
        key.append(folded.substr(at, mark - at));
        if (mark == std::string_view::npos) break;
        at = mark + kMark.size();
    }
    return key;
}

// Latin letters with digits, at least two characters; empty otherwise.
std::string LatinKey(std::string_view folded) {
    bool letter = false;
    bool latin = true;
    std::size_t count = 0;
    ForEachChar(folded, [&](char32_t c) {
        ++count;
        letter = letter || IsAsciiLetter(c);
        latin = latin && (IsAsciiLetter(c) || IsAsciiDigit(c));
    });
    // Digits alone or a hyphen give no key. Case is kept, so LED and led have different keys.
    if (!latin || !letter || count < 2) return {};
    return "L" + std::string(folded);
}

// True when FoldWidth would change the text (it holds a full-width or
// half-width form).
bool HasWidthForms(std::string_view utf8) {
    bool forms = false;
    ForEachChar(utf8, [&](char32_t c) { forms = forms || (c >= 0xFF01 && c <= 0xFFEF); });
    return forms;
}

bool HasKanji(std::string_view utf8) {
    bool kanji = false;
    ForEachChar(utf8, [&](char32_t c) { kanji = kanji || IsKanji(c); });
    return kanji;
}

// Kinds of words whose spelling is a matter of style or that the
// dictionary reads too loosely to compare: numbers, pronouns, suffixes,
// formal nouns (こと, もの, とき), proper names, auxiliary verbs.
bool IsExcludedSubclass(std::string_view subclass) {
    // KeyOfWord tests this list only after the katakana and Latin keys, so a proper name in those
    // scripts can still be a term.
    for (std::string_view excluded :
         {"数", "非自立", "代名詞", "接尾", "特殊", "固有名詞", "引用文字列", "動詞非自立的"}) {
        if (subclass == excluded) return true;
    }
    return false;
}

bool ContinuesVerb(const TermToken* next) {
    // With no word after it, a verb's stem form counts as a noun.
    if (next == nullptr) return false;
    if (next->partOfSpeech == "助動詞") return true;
    if (next->partOfSpeech == "助詞") return next->subclass == "接続助詞";
    return next->partOfSpeech == "動詞" && (next->subclass == "非自立" || next->subclass == "接尾");
}

}  // namespace

std::string LemmaReading(std::string_view surface, std::string_view reading,
                         std::string_view lemma) {
    // The shared start is cut off and the differing endings are exchanged in the reading. For 書き,
    // カキ and 書く the shared part is 書; dropping キ and adding ク gives カク. き and く share their first
    // two UTF-8 bytes, so the byte comparison stops inside a character and has to step back.
    std::size_t common = 0;
    while (common < surface.size() && common < lemma.size() && surface[common] == lemma[common])
        ++common;
    // Back to a character boundary.
    while (common > 0 && (static_cast<unsigned char>(surface[common]) & 0xC0) == 0x80) --common;
    const auto katakana = [](std::string_view kana) {
        std::u32string chars;
        bool ok = true;
        ForEachChar(kana, [&](char32_t c) {
            // Hiragana and katakana lie 0x60 apart: き U+304D becomes キ U+30AD.
            if (c >= 0x3041 && c <= 0x3096) c += 0x60;
            ok = ok && IsKatakana(c);
            chars.push_back(c);
        });
        std::string out;
        if (ok) AppendUtf8(chars, out);
        // An empty ending is a valid result, so an ending with anything but kana is marked by
        // "\x01" instead.
        return ok ? out : std::string("\x01");
    };
    const std::string dropped = katakana(surface.substr(common));
    const std::string added = katakana(lemma.substr(common));
    if (dropped == "\x01" || added == "\x01") return {};
    // The reading has to end in the dropped kana; otherwise the exchange would cut into the wrong
    // part.
    if (reading.size() < dropped.size() ||
        reading.substr(reading.size() - dropped.size()) != dropped)
        return {};
    return std::string(reading.substr(0, reading.size() - dropped.size())) + added;
}

bool MayBeTerm(std::string_view partOfSpeech, std::string_view subclass) {
    if (partOfSpeech == "名詞")
        return subclass != "数" && (subclass == "固有名詞" || !IsExcludedSubclass(subclass));
    if (partOfSpeech == "動詞" || partOfSpeech == "形容詞") return subclass == "自立";
    return partOfSpeech == "副詞" || partOfSpeech == "接続詞" || partOfSpeech == "連体詞";
}

bool IsKanji(char32_t c) {
    // Kanji outside the Basic Multilingual Plane, such as U+20BB7, are not counted.
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF) || c == 0x3005 || c == 0x3006;
}

// The middle dot ・ and half-width katakana are outside these ranges, so half-width text has to go
// through FoldWidth first.
bool IsKatakana(char32_t c) { return (c >= 0x30A1 && c <= 0x30FA) || c == kLongVowel; }

std::string FoldWidth(std::string_view utf8) {
    bool plain = true;
    ForEachChar(utf8, [&](char32_t c) { plain = plain && !(c >= 0xFF01 && c <= 0xFFEF); });
    if (plain) return std::string(utf8);
    std::u32string folded;
    bool halfKana = false;
    ForEachChar(utf8, [&](char32_t c) {
        // Ａ U+FF21 becomes 0x21 + 0x20 = 0x41, the letter A.
        if (c >= 0xFF01 && c <= 0xFF5E) c = c - 0xFF01 + 0x21;
        halfKana = halfKana || (c >= 0xFF61 && c <= 0xFF9F);
        folded.push_back(c);
    });
    std::string out;
    AppendUtf8(folded, out);
    if (!halfKana) return out;
    UErrorCode status = U_ZERO_ERROR;
    // Half-width katakana needs NFKC because a voiced sound is two characters: ﾀﾞ must become the
    // single ダ. NFKC runs over the whole text and also changes other compatibility forms in it, so
    // ① becomes 1, but only when half-width katakana is present. If ICU fails, the text is
    // returned with just its ASCII folded.
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) return out;
    const icu::UnicodeString normal = nfkc->normalize(icu::UnicodeString::fromUTF8(out), status);
    if (U_FAILURE(status)) return out;
    std::string result;
    normal.toUTF8String(result);
    return result;
}

std::u32string KanjiOf(std::string_view utf8) {
    std::u32string kanji;
    ForEachChar(utf8, [&](char32_t c) {
        if (IsKanji(c)) kanji.push_back(c);
    });
    return kanji;
}

WordKey KeyOfWord(const TermToken& token, const TermToken* next) {
    const std::string_view pos = token.partOfSpeech;
    // Script comes first: a noun in katakana or Latin letters is keyed by its text and needs no
    // reading.
    if (pos == "名詞" && token.subclass != "数") {
        const bool fold = HasWidthForms(token.surface);
        const std::string copy = fold ? FoldWidth(token.surface) : std::string();
        const std::string_view folded = fold ? std::string_view(copy) : token.surface;
        std::string key = KatakanaKey(folded);
        if (!key.empty()) return {WordKind::kKatakana, std::move(key), {}};
        key = LatinKey(folded);
        if (!key.empty()) return {WordKind::kLatin, std::move(key), {}};
    }
    if (token.reading.empty() || IsExcludedSubclass(token.subclass)) return {};
    bool hasKana = false;
    bool onlyJapanese = true;
    ForEachChar(token.surface, [&](char32_t c) {
        hasKana = hasKana || IsHiragana(c) || IsKatakana(c);
        onlyJapanese = onlyJapanese && (IsKanji(c) || IsHiragana(c) || IsKatakana(c));
    });
    // A symbol, digit or half-width form in the word ends it here, as the surface is not folded
    // for this test.
    if (!onlyJapanese) return {};
    char group = 0;
    WordKind kind = WordKind::kNoun;
    if (pos == "名詞") {
        group = 'N';
    } else if (pos == "動詞") {
        // The stem form 組み合わせ used as a noun gets RNクミアワセ, the same key as the noun 組合せ. Read as a
        // verb it would get an RV key and never meet the noun.
        const bool noun = token.inflection == "連用形" && !ContinuesVerb(next);
        group = noun ? 'N' : 'V';
        kind = noun ? WordKind::kNoun : WordKind::kVerb;
    } else if (pos == "形容詞") {
        // Adjectives have their own group letter but share the verbs' kind.
        group = 'J';
        kind = WordKind::kVerb;
    } else if (pos == "副詞") {
        group = 'A';
    } else if (pos == "接続詞") {
        group = 'C';
    } else if (pos == "連体詞") {
        group = 'T';
    } else {
        return {};
    }
    if (kind == WordKind::kVerb && token.subclass != "自立") return {};
    // A word in one script of kana only has nothing to vary with but its kanji.
    if (!hasKana && !HasKanji(token.surface)) return {};
    std::string key = "R";
    key += group;
    if (kind == WordKind::kVerb && !token.lemma.empty()) {
        // Every form of a verb counts under its dictionary form.
        const std::string reading = LemmaReading(token.surface, token.reading, token.lemma);
        if (!reading.empty()) {
            key += reading;
            return {kind, std::move(key), token.lemma};
        }
    }
    key += token.reading;
    return {kind, std::move(key), {}};
}

bool AreKatakanaVariants(std::string_view a, std::string_view b) {
    const std::string foldedA = FoldWidth(a);
    const std::string foldedB = FoldWidth(b);
    const std::string& shorter = foldedA.size() <= foldedB.size() ? foldedA : foldedB;
    const std::string& longer = foldedA.size() <= foldedB.size() ? foldedB : foldedA;
    const std::size_t chars = CharCount(shorter);
    // A final mark needs three characters in the shorter word: モータ and モーター pass, ドア and ドアー do
    // not. Marks placed elsewhere need five.
    if (longer == shorter + "ー") return chars >= 3;
    return chars >= 5;
}

bool AreVariants(std::string_view a, bool verbA, std::string_view b, bool verbB) {
    if (a == b) return false;
    const std::u32string kanjiA = KanjiOf(a);
    const std::u32string kanjiB = KanjiOf(b);
    // Verbs need the same kanji and at least one: 取り付ける and 取付ける match, とりつける and 取り付ける do not.
    if (verbA || verbB) return !kanjiA.empty() && kanjiA == kanjiB;
    // Nouns need the kanji of one within the other's: 組合 holds the 合 of くみ合わせ, while 機関 and 期間
    // fail both ways.
    const bool related = kanjiA.size() <= kanjiB.size() ? IsSubsequence(kanjiA, kanjiB)
                                                        : IsSubsequence(kanjiB, kanjiA);
    if (!related) return false;
    // A single kana would otherwise pair with any kanji of the same reading, as き with 木.
    if (kanjiA.empty() && CharCount(a) < 2) return false;
    if (kanjiB.empty() && CharCount(b) < 2) return false;
    return true;
}

}  // namespace kiran
