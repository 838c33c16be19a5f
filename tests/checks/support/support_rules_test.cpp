#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/claims/claims_antecedent_rules.h"
#include "checks/support/support_citations.h"
#include "checks/support/support_elements.h"
#include "checks/support/support_index.h"
#include "checks/support/support_quantities.h"
#include "checks/support/support_text.h"
#include "common/unicode.h"

namespace kiran {
namespace {

std::string Utf8(std::u16string_view codes) { return SjisToUtf8(BytesOf(codes)); }

// What a text cites, as "図5 表1 数2", in order.
std::string Cited(const char* utf8) {
    std::vector<Citation> found;
    FindCitations(CodesOf(utf8), found);
    std::string out;
    for (const Citation& c : found) {
        if (!out.empty()) out += " ";
        out += c.kind == CitedKind::kFigure    ? "図"
               : c.kind == CitedKind::kTable   ? "表"
               : c.kind == CitedKind::kFormula ? "数"
                                               : "化";
        out += std::to_string(c.number);
    }
    return out;
}

TEST(SupportCitations, ReadsTheWaysAnAttorneyCites) {
    const struct {
        const char* text;
        const char* cited;
    } cases[] = {
        {"図５に示すように", "図5"},
        {"図３（ａ）は開いた状態を示す", "図3"},
        {"図１～図４を参照して", "図1 図4"},
        {"図１～４を参照して", "図1 図4"},
        {"図２及び図３に示す", "図2 図3"},
        {"第２図に示す", "図2"},
        {"結果を表５に示す。表１－２も参照", "表5 表1"},
        {"【数４】で表され、【化６】の化合物を用いる", "数4 化6"},
        // No citation: 代表, 図面, a number too long to be a figure's.
        {"代表１の値、図面の説明、図１２３４５", ""},
        {"数４個の部品と、化学式６", ""},
        // Another publication's figures are not this document's.
        {"特許文献１の図３に示す装置では、継手が変形する。図２に示すように", "図2"},
        {"特開２０１０－１２３４５６号公報（表２参照）", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Cited(c.text), c.cited) << c.text;
}

TEST(SupportCitations, TagNumbers) {
    EXPECT_EQ(TagNumberOf(CodesOf("図１Ａ"), CitedKind::kFigure), 1);
    EXPECT_EQ(TagNumberOf(CodesOf("表１－２"), CitedKind::kTable), 1);
    EXPECT_EQ(TagNumberOf(CodesOf("数１２"), CitedKind::kFormula), 12);
    EXPECT_EQ(TagNumberOf(CodesOf("図面の簡単な説明"), CitedKind::kFigure), 0);
    EXPECT_EQ(TagNumberOf(CodesOf("表１"), CitedKind::kFigure), 0);
}

// The quantities of a text as "shown=key,key;shown=key".
std::string Quantities(const char* utf8, QuantityReading reading) {
    const QuantityRules rules;
    const SjisCodes text = CodesOf(utf8);
    std::vector<Quantity> found;
    rules.Find(text, reading, found);
    std::string out;
    for (const Quantity& q : found) {
        if (!out.empty()) out += ";";
        out += Utf8(std::u16string_view(text).substr(q.begin, q.end - q.begin)) + "=";
        for (std::size_t i = 0; i < q.values.size(); ++i) {
            out += (i > 0 ? "," : "") + SjisToUtf8(q.values[i].unit) + "|" + q.values[i].value;
        }
    }
    return out;
}

TEST(SupportQuantities, ClaimLimits) {
    const struct {
        const char* claim;
        const char* found;
    } cases[] = {
        {"表面粗さＲａが０．５μｍ以下である", "０．５μｍ以下=m|5e-7"},
        {"樹脂を１０～２０質量％含有する", "１０～２０質量％=mass%|1e1,mass%|2e1"},
        {"鉛筆硬度が３Ｈ以上", "３Ｈ以上=H|3e0"},
        {"５０℃以下の環境", "５０℃以下=C|5e1"},
        {"約３０分～約５時間の撹拌", "３０分～約５時間=min|3e1,h|5e0"},
        {"約１／４インチ以下", "１／４インチ以下=inch|1/4"},
        {"回転速度が１５，０００ｒｐｍ", "１５，０００ｒｐｍ=rpm|15e3"},
        {"密度が１．２ｇ／ｃｍ３以上", "１．２ｇ／ｃｍ３以上=ｇ／ｃｍ３|12e-1"},
        {"０．５～１０Ａの電流", "０．５～１０Ａ=A|5e-1,A|1e1"},
        // A lone letter after a number is a reference sign unless it limits.
        {"電極１０Ａと、基板２Ｈと", ""},
        // Names, labels and formulas hold numbers that are no values.
        {"ＬｉＮｉ０．８Ｍｎ０．２Ｏ２、第２層、式１、ＪＩＳ　Ｋ５６００－５－４", ""},
        {"１，４－ジヒドロ－９，１０－ジヒドロキシアントラセン、２分の１、２分割", ""},
        {"約５：９５～約９５：５の比", ""},
        // Powers of ten and the denominator of a rate are read no further.
        {"１×１０５Ｐａ以上、２０ｇ／１０ｍｉｎ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Quantities(c.claim, QuantityReading::kClaim), c.found) << c.claim;
    }
}

TEST(SupportQuantities, TheDescriptionLendsItsUnitToAListOrRange) {
    EXPECT_EQ(Quantities("１０、２０又は３０ｍｍ", QuantityReading::kDescription),
              "１０、２０又は３０ｍｍ=m|1e-2,m|2e-2,m|3e-2");
    EXPECT_EQ(Quantities("１０以上２０質量％以下", QuantityReading::kDescription),
              "１０以上２０質量％以下=mass%|1e1,mass%|2e1");
    // A claim reads a list as its last value only.
    EXPECT_EQ(Quantities("１０、２０ｍｍ", QuantityReading::kClaim), "２０ｍｍ=m|2e-2");
    EXPECT_EQ(Quantities("電極１０Ａ", QuantityReading::kDescription), "１０Ａ=A|1e1");
}

// A claimed value is stated by the same value and unit however it is written.
TEST(SupportQuantities, OneValueInItsWritings) {
    const auto key = [](const char* utf8) {
        return Quantities(utf8, QuantityReading::kDescription);
    };
    EXPECT_EQ(key("0.5 μm以下").substr(key("0.5 μm以下").find('=')), "=m|5e-7");
    EXPECT_EQ(key("500nm").substr(key("500nm").find('=')), "=m|5e-7");
    EXPECT_EQ(key("０．５０μｍ").substr(key("０．５０μｍ").find('=')), "=m|5e-7");
    EXPECT_EQ(key("1.0質量部").substr(key("1.0質量部").find('=')), "=parts|1e0");
    EXPECT_EQ(key("10重量%").substr(key("10重量%").find('=')), "=mass%|1e1");
    EXPECT_EQ(key("５０°Ｃ").substr(key("５０°Ｃ").find('=')), "=C|5e1");

    // A bare ％ and a kind of percentage support each other; two kinds do not.
    const QuantityValue mass{"mass%", "1e1", false, true};
    const QuantityValue volume{"vol%", "1e1", false, true};
    const QuantityValue bare{"%", "1e1", true, false};
    const auto supports = [](const QuantityValue& stated, const QuantityValue& claimed) {
        for (const std::string& a : StatedKeys(stated)) {
            for (const std::string& b : ClaimedKeys(claimed)) {
                if (a == b) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(supports(bare, mass));
    EXPECT_TRUE(supports(mass, bare));
    EXPECT_TRUE(supports(mass, mass));
    EXPECT_FALSE(supports(volume, mass));
}

// The elements of a claim, joined by "|".
std::string Elements(const char32_t* claim) {
    const AntecedentRules rules;
    const ElementWords words;
    const std::u32string text(claim);
    std::string out;
    for (const ClaimElement& e : words.Find(text, rules)) {
        if (!out.empty()) out += "|";
        out += CodePointsToUtf8(std::u32string_view(text).substr(e.at, e.length));
    }
    return out;
}

TEST(SupportElements, NamesWithoutQualifiersSignsOrGenericWords) {
    const struct {
        const char32_t* claim;
        const char* elements;
    } cases[] = {
        {U"基板と、前記基板に配置されたシール部材と、を備える装置。", "基板|シール部材"},
        {U"第１の電極と、複数の貫通孔と、各端子とを有する素子。", "電極|貫通孔|端子"},
        {U"ケース（１０）と、ヒートシンク２０ａと、を備える。", "ケース|ヒートシンク"},
        {U"該脱酸素剤を収容した通気性包材とを備える包装体。", "通気性包材"},
        {U"樹脂を含み、導電剤をさらに含む組成物。", "樹脂|導電剤"},
        // References back, generic words alone and verbs give nothing.
        {U"前記基板と、部材と、装置と、前記基板を加熱すると、工程とを含む。", ""},
        {U"溶媒に浸漬するステップと、ステップとを含む方法。", ""},
        {U"幅が１０ｍｍと、ＣＰＵと、樹脂等とを有する。", "樹脂"},
        {U"ガラス繊維を１０～５０質量部と、難燃剤とを含有する。", "難燃剤"},
    };
    for (const auto& c : cases) EXPECT_EQ(Elements(c.claim), c.elements);
}

TEST(SupportIndex, HoldsANameWholeOrInWordsOfTheDescription) {
    SupportIndex index;
    const char* names[] = {"冷却水循環路", "シール部材", "ヒートシンク", "ミキサー",
                           "加熱部",       "ＬｉＣｏＯ", "取付部",       "基板表面"};
    std::u16string form;
    for (const char* name : names) {
        MatchingForm(CodesOf(name), form);
        index.Add(form);
    }
    MatchingForm(CodesOf("冷却水の循環路、シート、部材、ヒート・ミキサ、加熱手段、ＬｉＣｏＯ２、"
                         "取り付け部、基板の表面"),
                 form);
    index.Scan(form);
    const auto holds = [&](const char* name) {
        MatchingForm(CodesOf(name), form);
        return index.Holds(form);
    };
    EXPECT_TRUE(holds("冷却水循環路"));
    EXPECT_TRUE(holds("ミキサー"));     // ミキサ in the text
    EXPECT_TRUE(holds("ＬｉＣｏＯ"));   // inside ＬｉＣｏＯ２
    EXPECT_TRUE(holds("取付部"));       // 取り付け部
    EXPECT_TRUE(holds("基板表面"));     // 基板 and 表面
    EXPECT_FALSE(holds("シール部材"));  // シート and 部材 do not make シール
    EXPECT_FALSE(holds("ヒートシンク"));
    EXPECT_FALSE(holds("加熱部"));  // one character is no word of its own
}

}  // namespace
}  // namespace kiran
