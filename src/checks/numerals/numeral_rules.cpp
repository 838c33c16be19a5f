#include "checks/numerals/numeral_rules.h"

#include <string>
#include <string_view>

#include "common/sjis_text.h"
#include "common/unicode.h"

namespace kiran {
namespace {

constexpr std::uint16_t kPrime = 0x818C;        // ′
constexpr std::uint16_t kDoublePrime = 0x818D;  // ″

// The old sets, character for character.
constexpr const char* kOldNotBefore =
    "）／－＊＋±＝％：×＃＄。．，、　をはがて【項年図プ式第～例約";
constexpr const char* kOldNotAfter =
    "／－＊＋±＝％：×＃＄．つ】倍分秒時回次乃ＡＢＧＭｎｍｋｐ個～年月日重";

// Today's sets: "プ" gives way to the word ステップ (so that デバイスチップ１ｃ is
// read), and the capital letters are suffixes (１０Ａ, １０Ｂ), not units.
constexpr const char* kCurrentNotBefore =
    "）／－＊＋±＝％：×＃＄。．，、　をはがて【項年図式第～例約φΦ≦≧＜＞・＆";
constexpr const char* kCurrentNotAfter =
    "／－＊＋±＝％：×＃＄．つ】倍分秒時回次乃ｎｍｋｐ個～年月日重℃°≦≧＜＞";

// The word tables below are written as words separated by ASCII blanks.

// Labels that stand directly before a number that counts or cites something.
constexpr const char* kCurrentLabels =
    "ステップ 工程 文献 配列番号 ＮＯ： ｐＨ 表 数 化 形態 段落 化合物 符号 番号 "
    "ＪＩＳ ＩＳＯ ＡＳＴＭ ＩＥＣ ＤＩＮ ＩＥＥＥ ＵＳ ＥＰ ＷＯ ＪＰ ＣＮ ＫＲ ＤＥ ＧＢ "
    "Ｎｏ ＮＯ ｎｏ バージョン Ｖｅｒ ｖｅｒ 令和 平成 昭和 西暦 実施例 比較例 "
    "から 乃至 ないし ナイロン ポリアミド "
    // Material grades: stainless and tool steels, alloys, cathode materials.
    "ＳＵＳ ＳＵＪ ＳＫＤ ＳＫＨ ＳＣＭ ＳＰＣＣ ＳＳ ＳＫ ＡＤＣ ＦＣ ＦＣＤ ＮＭＣ ＮＣＡ ＰＡ "
    "ＡＺ";

// Quantities and samples.
constexpr const char* kCurrentValueWords =
    "温度 圧力 濃度 速度 比率 割合 回数 時間 長さ 重量 質量 粒径 直径 半径 内径 外径 厚み 厚さ "
    "幅 角度 最大 最小 合計 平均 全長 全幅 高さ 深さ 粘度 密度 硬度 含有量 含有率 添加量 "
    "配合量 膜厚 線幅 波長 周波数 電圧 電流 出力 容量 面積 体積 距離 間隔 個数 枚数 本数 "
    "回転数 倍率 分子量 サンプル 試料 実験 試験 条件 水準 番 レベル モード タイプ ランク グレード "
    "フェーズ 荷重 定格 力 値";

// Unit symbols of one capital letter: newton, volt, watt, joule; and the
// ampere, written like the commonest suffix.
constexpr const char* kCurrentLetterUnits = "ＮＶＷＪ";
constexpr const char* kCurrentSuffixLikeUnits = "Ａ";
constexpr const char* kCurrentBoundsAfter = "以上 以下 未満 程度 前後 付近 まで";

// Letters of a step label: Ｓ１０, ＳＴ１.
constexpr const char* kCurrentStepLetters = "ＳＴ Ｓ";

// Units and counters. Where a unit is also a suffix letter (ｇ, ｍ), a
// listed numeral (１０ｇ) is matched first and wins.
constexpr const char* kCurrentUnits =
    "℃ ° ％ μ ｎｍ ｍｍ ｃｍ ｍ ｋｍ ｋｇ ｍｇ ｇ ｍｌ ｍＬ Ｌ ｄＬ Ｈｚ ｋＨｚ ＭＨｚ ＧＨｚ "
    "ｐｐｍ ｐｐｂ 重量 質量 体積 ｗｔ ｖｏｌ ｍｏｌ ｍｍｏｌ ｍ２ ｍ３ ｍｍ２ "
    "ｋＶ ｍＶ ｋＷ ｍＷ ｍＡ Ｐａ ｋＰａ ＭＰａ ＧＰａ Ω ｒｐｍ ｄＢ ｍｓ ｓｅｃ ｍｉｎ "
    "ｈｒ ｈ ｓ ｂｉｔ ビット バイト ｋＢ ＭＢ ＧＢ ｅＶ ｋｅＶ ｋｃａｌ ｋＪ ｋＮ ｃＰ "
    "倍 秒 分 時 日 週 月 年 度 個 枚 本 回 層 種 号 番 番目 箇所 か所 ヶ所 部 "
    "台 点 段 周 列 組 対 通り 歳 才 以上 以下 未満 程度 前後 付近 まで "
    "インチ ミリ センチ ミクロン ナノ キロ メートル グラム リットル ワット ボルト アンペア "
    "ヘルツ パーセント ケルビン ピクセル 画素 ドット か月 ヶ月 カ月 Ｎｍ Ａｈ ｍＡｈ Ｗｈ ｋＷｈ "
    "モル ｃｃ ａｔ ｂｐ 件 名 人 社 桁 色 文字 チャンネル ｃｈ フレーム サイクル ステップ "
    "ショット";

// The word is not widened here, while the text is widened at each comparison, so the table words
// have to be written in full-width form.
CodeWord WordOf(const char* utf8) {
    const std::string sjis = Sj(utf8);
    CodeWord word;
    sjis::CharCursor cursor(sjis);
    while (!cursor.AtEnd()) word.push_back(cursor.Next().Code());
    return word;
}

std::vector<CodeWord> WordsOf(const char* blankSeparatedUtf8) {
    std::vector<CodeWord> words;
    std::string_view rest = blankSeparatedUtf8;
    while (!rest.empty()) {
        const std::size_t blank = rest.find(' ');
        const std::string word(rest.substr(0, blank));
        // Two blanks in a row give an empty word, which has to be dropped: EndsBefore and StartsAt
        // would find no mismatch in it and accept it.
        if (!word.empty()) words.push_back(WordOf(word.c_str()));
        if (blank == std::string_view::npos) break;
        rest.remove_prefix(blank + 1);
    }
    return words;
}

// Words that join ordinals into a list or range: 第１～第３, 第１及び第２.
const std::vector<std::string>& OrdinalJoiners() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> list;
        for (const char* utf8 : {"～", "、", "，", "・", "及び", "および", "と", "乃至", "ないし",
                                 "又は", "または", "や", "から"}) {
            list.push_back(Sj(utf8));
        }
        return list;
    }();
    return words;
}

bool IsBlankCode(std::uint16_t wide) { return wide == 0x8140; }

// What may stand before a lone letter label: nothing, a blank, punctuation,
// an opening bracket or hiragana (ねじにはＭ１０).
bool IsWordBoundary(std::uint16_t wide) {
    return wide == 0 || (wide >= 0x829F && wide <= 0x82F1) || wide == 0x8140 || wide == 0x8141 ||
           wide == 0x8142 || wide == 0x8143 || wide == 0x8144 || wide == 0x8145 || wide == 0x8169 ||
           wide == 0x8175 || wide == 0x816D;
}

// For ステップ (4 characters) and pos 10, first is 6 and characters 6 to 9 are compared. A word that
// would begin before the line does not match.
bool EndsBefore(const CharTable& text, int pos, const CodeWord& word,
                const FullWidthForm& fullWidth) {
    const int first = pos - static_cast<int>(word.size());
    if (first < 1) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (fullWidth(text.CodeAt(first + static_cast<int>(k))) != word[k]) return false;
    }
    return true;
}

// There is no test for the end of the line, so CodeAt is also asked for positions behind it when
// the word is longer than the rest.
bool StartsAt(const CharTable& text, int pos, const CodeWord& word,
              const FullWidthForm& fullWidth) {
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (fullWidth(text.CodeAt(pos + static_cast<int>(k))) != word[k]) return false;
    }
    return true;
}

}  // namespace

WordTable::WordTable(const std::vector<CodeWord>& words, Key key) {
    constexpr std::size_t kCodes = 65536;
    groupOf_.assign(kCodes, 0);
    for (const CodeWord& word : words) {
        if (word.empty()) continue;
        const std::uint16_t code = key == Key::kLast ? word.back() : word.front();
        if (groupOf_[code] == 0) {
            groupOf_[code] = static_cast<std::uint16_t>(groups_.size());
            groups_.emplace_back();
        }
        groups_[groupOf_[code]].push_back(word);
    }
}

namespace {

// Only the two character sets are filled. With empty word lists and false flags, LabelOrUnitAround
// and InsideFormula return false for these rules.
NumeralRules MakeOldRules() {
    NumeralRules rules;
    rules.notBefore = CodeSet(Sj(kOldNotBefore));
    rules.notAfter = CodeSet(Sj(kOldNotAfter));
    return rules;
}

NumeralRules MakeCurrentRules() {
    NumeralRules rules;
    rules.notBefore = CodeSet(Sj(kCurrentNotBefore));
    rules.notAfter = CodeSet(Sj(kCurrentNotAfter));
    using Key = WordTable::Key;
    rules.labelsBefore = WordTable(WordsOf(kCurrentLabels), Key::kLast);
    rules.stepLetters = WordTable(WordsOf(kCurrentStepLetters), Key::kLast);
    rules.valueWordsBefore = WordTable(WordsOf(kCurrentValueWords), Key::kLast);
    rules.unitsAfter = WordTable(WordsOf(kCurrentUnits), Key::kFirst);
    rules.letterUnits = WordOf(kCurrentLetterUnits);
    rules.suffixLikeUnits = WordOf(kCurrentSuffixLikeUnits);
    rules.boundsAfter = WordTable(WordsOf(kCurrentBoundsAfter), Key::kFirst);
    rules.loneLetterLabels = true;
    rules.strictUnlisted = true;
    rules.primesContinue = true;
    rules.maxUnlistedDigits = 4;
    rules.wholeLine = true;
    rules.legendSeparators = true;
    return rules;
}

}  // namespace

const NumeralRules& OldNumeralRules() {
    // Built on the first call and kept until the program ends, so a reference held by a
    // NameChecker stays valid.
    static const NumeralRules rules = MakeOldRules();
    return rules;
}

const NumeralRules& CurrentNumeralRules() {
    static const NumeralRules rules = MakeCurrentRules();
    return rules;
}

// The range runs from Ａ to ｚ and includes the codes between the capitals and the small letters, to
// which Shift-JIS assigns no characters.
bool IsLatinLetter(std::uint16_t wide) { return wide >= 0x8260 && wide <= 0x829A; }

bool IsSymbolLetter(std::uint16_t wide) {
    return IsLatinLetter(wide) || (wide >= 0x839F && wide <= 0x83D6);
}

bool IsHiragana(std::uint16_t wide) { return wide >= 0x829F && wide <= 0x82F1; }

// The code must be widened already, since the primes are compared in their full-width form. With
// the current rules １０ followed by ′ is a longer numeral; with the old ones the prime does not
// continue it.
bool ContinuesNumeral(std::uint16_t wideCode, const NumeralRules& rules) {
    if (IsNumAlphabetCode(wideCode)) return true;
    return rules.primesContinue && (wideCode == kPrime || wideCode == kDoublePrime);
}

const CodeWord* WordEndingBefore(const CharTable& text, int pos, const WordTable& words,
                                 const FullWidthForm& fullWidth) {
    for (const CodeWord& word : words.With(fullWidth(text.CodeAt(pos - 1)))) {
        if (EndsBefore(text, pos, word, fullWidth)) return &word;
    }
    return nullptr;
}

const CodeWord* StartsWithWord(const CharTable& text, int pos, const WordTable& words,
                               const FullWidthForm& fullWidth) {
    for (const CodeWord& word : words.With(fullWidth(text.CodeAt(pos)))) {
        if (StartsAt(text, pos, word, fullWidth)) return &word;
    }
    return nullptr;
}

bool LabelOrUnitAround(const CharTable& text, int start, int digitsEnd, const NumeralRules& rules,
                       const FullWidthForm& fullWidth) {
    if (WordEndingBefore(text, start, rules.labelsBefore, fullWidth) != nullptr) return true;
    for (const CodeWord& letters : rules.stepLetters.With(fullWidth(text.CodeAt(start - 1)))) {
        if (!EndsBefore(text, start, letters, fullWidth)) continue;
        const int before = start - static_cast<int>(letters.size()) - 1;
        if (!IsLatinLetter(fullWidth(text.CodeAt(before)))) return true;
    }
    if (rules.loneLetterLabels && IsLatinLetter(fullWidth(text.CodeAt(start - 1))) &&
        IsWordBoundary(fullWidth(text.CodeAt(start - 2)))) {
        return true;
    }
    if (rules.unitsAfter.Empty()) return false;
    if (StartsWithWord(text, digitsEnd, rules.unitsAfter, fullWidth) != nullptr) return true;
    // A unit may stand after a blank: "１０　ｍｍ".
    int unitAt = digitsEnd;
    while (IsBlankCode(fullWidth(text.CodeAt(unitAt)))) ++unitAt;
    return unitAt != digitsEnd &&
           StartsWithWord(text, unitAt, rules.unitsAfter, fullWidth) != nullptr;
}

}  // namespace kiran

namespace kiran {

namespace {

// Brackets and quotes that enclose an identifier, opening and closing.
bool IsIdentifierOpen(std::uint16_t wide) {
    return wide == 0x8175 || wide == 0x8177 || wide == 0x8169 || wide == 0x8167 || wide == 0x816D ||
           wide == 0x816B || wide == 0x8183 || wide == 0x816F;
}
bool IsIdentifierClose(std::uint16_t wide) {
    return wide == 0x8176 || wide == 0x8178 || wide == 0x816A || wide == 0x8168 || wide == 0x816E ||
           wide == 0x816C || wide == 0x8184 || wide == 0x8170;
}

// Letters glued before the digits, the whole filling a pair of brackets or
// quotes: 「ＴＭ０７」, “ＩＤ１２”.
bool FillsBrackets(const CharTable& text, int start, int next, const FullWidthForm& fullWidth) {
    int first = start;
    while (IsLatinLetter(fullWidth(text.CodeAt(first - 1)))) --first;
    if (first == start || !IsIdentifierOpen(fullWidth(text.CodeAt(first - 1)))) return false;
    int last = next;
    while (true) {
        const std::uint16_t code = fullWidth(text.CodeAt(last));
        if (!IsLatinLetter(code) && !IsAnyDigitCode(code) && code != 0x817C) break;
        ++last;
    }
    return IsIdentifierClose(fullWidth(text.CodeAt(last)));
}

}  // namespace

bool InsideFormula(const CharTable& text, int start, int next, const NumeralRules& rules,
                   const FullWidthForm& fullWidth) {
    if (!rules.strictUnlisted) return false;
    if (FillsBrackets(text, start, next, fullWidth)) return true;
    const std::uint16_t before = fullWidth(text.CodeAt(start - 1));
    if (before >= 0x8281 && before <= 0x829A) return true;
    if (IsLatinLetter(before) && IsAnyDigitCode(fullWidth(text.CodeAt(start - 2)))) return true;
    bool letter = false;
    for (int pos = start; pos < next; ++pos) {
        const std::uint16_t code = fullWidth(text.CodeAt(pos));
        if (IsLatinLetter(code)) letter = true;
        if (letter && IsWideDigitCode(code)) return true;
    }
    return false;
}

// The 第 at `dai` follows another ordinal and a joiner (第１～|第３).
bool AfterAnotherOrdinal(const CharTable& text, int dai) {
    for (const std::string& word : OrdinalJoiners()) {
        const int length = static_cast<int>(sjis::CharCount(word));
        if (dai - length < 2 || text.Mid(dai - length, length) != word) continue;
        if (IsWideDigitCode(text.CodeAt(dai - length - 1))) return true;
    }
    return false;
}

}  // namespace kiran
