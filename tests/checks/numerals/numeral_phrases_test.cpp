// Phrases as attorneys write them, checked under today's layout: each row is
// one sentence of a description, the legend beside it and the counted
// findings it must give (none for most).
#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "checks/numerals/numeral_test_run.h"
#include "support/sjis_files.h"

namespace kiran::testing {
namespace {

// One row of the phrase tables. The pointers refer to string literals, which live as long as the
// program, so gtest can copy rows freely and nothing has to be released.
struct Phrase {
    // Written without its indent: the test puts a full-width space in front, which makes it the
    // fourth line of the document.
    const char* text;      // one line of a paragraph
    const char* legend;    // legend lines separated by "|"
    // The whole string is compared, so several findings must stand in the order of the listing,
    // with the numerals in the same width as there. A numeral found twice would have to be written
    // twice.
    const char* expected;  // "相違:N" and "符号なし:N", comma-separated; "" for none
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Phrase. A
// failing row is then shown by its sentence and not by three pointers.
void PrintTo(const Phrase& p, std::ostream* out) { *out << p.text; }

// Empty text gives no parts at all, and a bar at the very end adds no empty part; two bars in a
// row would give an empty one.
std::vector<std::string> SplitBar(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, '|');) parts.push_back(part);
    return parts;
}

// The counted findings of the listing body in the short form of the table.
std::string Findings(const std::vector<std::string>& body) {
    // The " : " in front matters: the closing lines "相違はありません" and "相違が1個 あります" also hold 相違 but
    // do not end in this, so they are not taken for findings.
    static const std::string kDiffers = " : 相違";
    static const std::string kUnlisted = "』は符号にありません";
    std::string out;
    // Puts the comma before an item and only when something is already there, so no findings give
    // "" and not a stray comma.
    auto add = [&](const std::string& item) { out += (out.empty() ? "" : ",") + item; };
    for (const std::string& line : body) {
        // The length test comes first because the sizes are unsigned: on a shorter line the
        // subtraction would wrap round and compare() would throw.
        if (line.size() > kDiffers.size() &&
            line.compare(line.size() - kDiffers.size(), kDiffers.size(), kDiffers) == 0) {
            // The first half-width colon closes the page and line, and the numeral runs from there
            // to the next space: " 24頁 3行:９ｂ 下部 : … : 相違" gives "相違:９ｂ". A full-width colon has
            // other bytes and does not match.
            const std::size_t from = line.find(':') + 1;
            add("相違:" + line.substr(from, line.find(' ', from) - from));
        } else if (line.find(kUnlisted) != std::string::npos) {
            // The last 『 is wanted, since the text quoted earlier in the row may hold one of its
            // own. The mark takes several bytes in UTF-8, so its size is added to get past it:
            // "…:の『２５』は符号にありません" gives "符号なし:２５".
            const std::size_t from = line.rfind("『") + std::string("『").size();
            add("符号なし:" + line.substr(from, line.find(kUnlisted) - from));
        }
    }
    return out;
}

// The leading :: is needed: inside kiran::testing a plain testing:: would mean that namespace and
// not gtest's.
class NumeralPhrase : public ::testing::TestWithParam<Phrase> {};

// Writes a small Shift-JIS document around the row, runs the check on it and compares the
// shortened listing. The last argument of NumeralRun turns the consistency checks off, since many
// rows have a legend entry that their sentence never uses.
TEST_P(NumeralPhrase, GivesTheFindingsAnAttorneyExpects) {
    const Phrase& p = GetParam();
    std::vector<std::string> lines = {"【書類名】明細書",         "【技術分野】",   "【０００１】",
                                      std::string("　") + p.text, "【符号の説明】", "【００５０】"};
    for (const std::string& entry : SplitBar(p.legend)) lines.push_back("　" + entry);
    TempDir dir;
    const std::string path = dir.File("doc.txt");
    WriteSjisLines(path, lines);
    EXPECT_EQ(Findings(NumeralRun(path, false, false).Body()), p.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Suffixes, NumeralPhrase,
    ::testing::Values(
        Phrase{"ウェーハ１は、表面１ａ側から研削される。", "１　ウェーハ|１ａ　表面", ""},
        Phrase{"ウェーハを表面１ａ側から研削する。", "１　ウェーハ", "符号なし:１ａ"},
        Phrase{"ウェーハ１をデバイスチップ１ｃに分割する。", "１　ウェーハ|１ａ　表面",
               "符号なし:１ｃ"},
        Phrase{"部材１０Ａと部材１０Ｂとを接合する。", "１０Ａ　部材|１０Ｂ　部材", ""},
        Phrase{"部材１０Ａと部材１０Ｂとを接合する。", "１０　部材",
               "符号なし:１０Ａ,符号なし:１０Ｂ"},
        Phrase{"変形例の基板１０′は、基板１０よりも薄い。", "１０　基板|１０′　基板", ""},
        Phrase{"変形基板１０’は薄い。", "１０　基板|１０’　変形基板", ""},
        Phrase{"基板１０′は薄い。", "１０　基板", "符号なし:１０′"},
        Phrase{"溝３２ａに嵌合する突起３２ｂを設ける。", "３２ａ　溝|３２ｂ　突起", ""},
        Phrase{"溝３２ａに嵌合する突起３２ｂを設ける。", "３２ａ　溝|３２ｂ　凸部", "相違:３２ｂ"},
        Phrase{"ローラ２０Ｌ及びローラ２０Ｒが回転する。", "２０Ｌ、２０Ｒ　ローラ", ""},
        Phrase{"ウェーハ１１０を保持する。", "１１　基板", "符号なし:１１０"}));

INSTANTIATE_TEST_SUITE_P(
    NotNumerals, NumeralPhrase,
    ::testing::Values(
        Phrase{"まず、ステップＳ１０では基板を搬入する。", "１０　基板", ""},
        Phrase{"次に、Ｓ１２０において判定する。", "１２０　制御部", ""},
        Phrase{"処理ＳＴ１１の後に停止する。", "１１　軸", ""},
        Phrase{"続いてステップ２０で洗浄する。", "２０　基板", ""},
        Phrase{"特許文献１に記載の装置では、", "１　ウェーハ", ""},
        Phrase{"非特許文献２には記載がない。", "２　枠", ""},
        Phrase{"加熱温度は１２０℃とする。", "１０　基板", ""},
        Phrase{"温度１２０℃で加熱する。", "１２０　加熱部", ""},
        Phrase{"厚さ５０μｍの基板を用いる。", "１０　基板", ""},
        Phrase{"幅２０ｍｍの溝を形成する。", "２０　溝", ""},
        Phrase{"長さ１５ｃｍの管を用いる。", "１０　管", ""},
        Phrase{"重さ１５ｋｇの錘を吊す。", "１０　錘", ""},
        Phrase{"試料２０ｇを秤量する。", "２０　試料台", ""},
        Phrase{"水１００ｍｌに溶解する。", "１０　容器", ""},
        Phrase{"周波数２０Ｈｚで振動させる。", "１０　振動子", ""},
        Phrase{"濃度５０ｐｐｍの溶液である。", "１０　容器", ""},
        Phrase{"樹脂１００重量部に対して添加する。", "１０　樹脂層", ""},
        Phrase{"成分Ａ３０質量％を含む。", "１０　成分", ""},
        Phrase{"処理時間１５分で終わる。", "１０　処理槽", ""},
        Phrase{"保持時間３０秒とする。", "１０　保持部", ""},
        Phrase{"外径φ２０の管を用いる。", "２０　管", ""},
        Phrase{"寸法２０×３０の板を用いる。", "１０　板", ""},
        Phrase{"温度２０～３０℃で保管する。", "１０　保管庫", ""},
        Phrase{"比率１：２０で混合する。", "２０　混合槽", ""},
        Phrase{"配列番号１０に示す配列である。", "１０　基板", ""},
        Phrase{"ＳＥＱ　ＩＤ　ＮＯ：１２の配列である。", "１２　基板", ""},
        Phrase{"２０２１年４月に出願した。", "１０　基板", ""},
        Phrase{"特開２０２１－４１３０６号公報に記載されている。", "１０　基板", ""},
        Phrase{"溶液をｐＨ１０に調整する。", "１０　溶液槽", ""},
        Phrase{"ＪＩＳ　Ｋ７１２１に準拠して測定する。", "１０　基板", ""},
        Phrase{"規格ＩＳＯ１０９９３に準拠する。", "１０　基板", ""},
        Phrase{"実施例１２で得た粉末を用いる。", "１２　粉末", ""},
        Phrase{"結果を表１２に示す。", "１２　歯車", ""},
        Phrase{"像を約２０倍に拡大する。", "２０　レンズ", ""},
        Phrase{"穴を１０個設ける。", "１０　基板", ""},
        Phrase{"図１０に示すように配置する。", "１０　基板", ""},
        Phrase{"請求項１２に記載の装置である。", "１２　装置", ""},
        Phrase{"電極に電圧１２Ｖを印加する。", "１２　電極", ""},
        Phrase{"圧力０．５ＭＰａで加圧する。", "５　加圧室", ""},
        Phrase{"米国特許ＵＳ１０，１２３，４５６に開示がある。", "１０　基板", ""},
        Phrase{"試験装置１２３４５を用いた。", "１０　基板", ""},
        Phrase{"Ｓ字状の溝５０を設ける。", "５０　溝", ""},
        Phrase{"原料としてＬｉ２ＣＯ３を用いる。", "２　容器", ""},
        Phrase{"触媒としてＶ２Ｏ５を担持する。", "５　担体", ""},
        Phrase{"負極はＬｉ４Ｔｉ５Ｏ１２である。", "１２　負極", ""},
        Phrase{"板材にはＳＵＳ３０４を用いる。", "１０　板材", ""},
        Phrase{"溶液を１Ｍの硫酸で洗う。", "１０　容器", ""},
        Phrase{"電池を１Ｃで充電する。", "１０　電池", ""},
        Phrase{"ねじにはＭ１０を用いる。", "１０　ねじ", ""},
        Phrase{"厚さ１０　ｍｍの板を用いる。", "２０　板", ""},
        Phrase{"下記式（１２）で表される化合物である。", "１０　容器", ""},
        Phrase{"化合物（１２）を得た。", "１０　容器", ""},
        Phrase{"商品名ＺＥＯＮＥＸ４８０を用いる。", "１０　基板", ""},
        Phrase{"厚み１０以上の板を用いる。", "２０　板", ""},
        Phrase{"１から１０までの番号を付ける。", "２０　板", ""},
        Phrase{"２４ｈ静置した。", "２４　容器", ""},
        Phrase{"直径１２インチのウェーハ１１を用いる。", "１１　ウェーハ", ""},
        Phrase{"ナイロン６６製の歯車２０を用いる。", "２０　歯車", ""},
        Phrase{"距離Ｌ１０と角度θ１２を測る。", "１０　基板|１２　軸", ""},
        Phrase{"ＣＯ２レーザで加工する。", "２　加工装置", ""},
        Phrase{"同一の符号２０を付して説明を省く。", "２０　ローラ", ""},
        Phrase{"ローラ２０・２１を設ける。", "２０　ローラ|２１　ローラ", ""},
        Phrase{"ローラ２０乃至２５を設ける。", "２０～２５　ローラ", ""},
        Phrase{"分割予定ライン（ストリート）１３で分割する。", "１３　分割予定ライン", ""},
        Phrase{"ボールねじ１４を回す。", "１４　ボールねじ", ""},
        Phrase{"模型は３Ｄプリンタで造形する。", "３　模型", ""},
        Phrase{"粒子としては、サイロページ７２０（富士シリシア化学製）を用いた。", "１０　容器",
               ""},
        Phrase{"商品名「アロンアルファ２０１」を用いた。", "１０　容器", ""},
        Phrase{"比較例１８及び１９の粉末を用いた。", "１０　容器", ""},
        Phrase{"電池を４．２Ｖの１Ｃの定電流で充電した。", "１　電池", ""},
        Phrase{"電解液はＬｉＰＦ６（１Ｍ）の溶液である。", "１　電池", ""},
        Phrase{"少なくとも５０モル％が溶ける。", "１０　容器", ""},
        Phrase{"温度２０で保持する。", "１０　容器", ""},
        Phrase{"試料１２の組成を表に示す。", "１０　容器", ""},
        Phrase{"載置台１０に試料１２を載せる。", "１０　載置台|２０　試料", "符号なし:１２"},
        Phrase{"銅を１０ａｔ％含む合金である。", "１０　合金層", ""},
        Phrase{"モータ６０（図２参照）を駆動する。", "６０　モータ", ""},
        // Unit symbols of one letter after a quantity.
        Phrase{"荷重２０Ｎで押し付ける。", "２０　ローラ", ""},
        Phrase{"エネルギー３０Ｊを与える。", "３０　錘", ""},
        Phrase{"ヒータ４０は電源３０Ｖで駆動する。", "３０　電源|４０　ヒータ", ""},
        Phrase{"ヒューズ１５Ａまでの電流では切れない。", "１５　ヒューズ", ""},
        Phrase{"定格５０Ａの遮断器を用いる。", "５０　遮断器", ""},
        Phrase{"真空度１０Ｐａ、周波数５０Ｈｚ、抵抗１０Ωとする。", "１０　容器|５０　電源", ""},
        // An identifier of letters and digits in brackets or quotes.
        Phrase{"端末ＩＤ（例えば、「ＴＭ０７」）を記憶する。", "１０　ＬＥＤ", ""},
        Phrase{"識別子「ＡＢ１２」を付す。", "１２　ＬＥＤ", ""}));

// The words before a numeral must end in the entry's name: 前記基板１０ passes for 基板, but ローラ２２ is too
// short for 押圧ローラ and differs. Some rows answer others in the table above: ヒューズ１５Ａまでの電流 is a
// rating there, while ヒューズ１５Ａの電流 here is a part with an unlisted suffix, under the same legend.
INSTANTIATE_TEST_SUITE_P(
    Names, NumeralPhrase,
    ::testing::Values(
        Phrase{"部材２５は固定される。", "１０　基板", "符号なし:２５"},
        Phrase{"デバイスチップ２５を分割する。", "１０　基板", "符号なし:２５"},
        Phrase{"台板１０は固定される。", "１０　基板", "相違:１０"},
        Phrase{"押圧ローラ２２、ローラ２２を有する。", "２２　押圧ローラ", "相違:２２"},
        Phrase{"基板１０と台板１０とを重ねる。", "１０　基板", "相違:１０"},
        Phrase{"基板（１０）を置く。", "１０　基板", ""},
        Phrase{"台板（１０）を置く。", "１０　基板", "相違:１０"},
        Phrase{"終わりは台板１０", "１０　基板", "相違:１０"},
        Phrase{"センサ３０の出力を読む。", "３０　検出部", "相違:３０"},
        Phrase{"ＬＥＤ４０が点灯する。", "４０　ＬＥＤ", ""},
        Phrase{"前記基板１０上に形成する。", "１０　基板", ""},
        Phrase{"内部空間３０に収容する。", "３０　空間（内部）", ""},
        Phrase{"ローラ２０及び２１を設ける。", "２０、２１　ローラ", ""},
        Phrase{"ＣＰＵ２０が制御する。", "１０　ＬＥＤ", "符号なし:２０"},
        Phrase{"ＬＥＤ１０の枠にはＳＵＳ３０４を用いる。", "１０　ＬＥＤ", ""},
        Phrase{"ばね４０とばね４５で支える。", "４０　ばね", "符号なし:４５"},
        Phrase{"上ろくろ１１を下げる。", "１１　上ろくろ", ""},
        Phrase{"下ろくろ１１を下げる。", "１１　上ろくろ", "相違:１１"},
        Phrase{"第１～第３孔２１１、２１２、２１３を設ける。",
               "２１１　第１孔|２１２　第２孔|２１３　第３孔", ""},
        Phrase{"第３孔２１１を設ける。", "２１１　第１孔|２１３　第３孔", "相違:２１１"},
        // A unit letter the legend writes as a suffix is one.
        Phrase{"ローラ２０Ｎを設ける。", "２０　ローラ|３０Ｎ　ローラ", "符号なし:２０Ｎ"},
        Phrase{"ローラ２０Ａを設ける。", "２０　ローラ", "符号なし:２０Ａ"},
        Phrase{"ヒューズ１５Ａの電流を測る。", "１５　ヒューズ", "符号なし:１５Ａ"},
        // Not in brackets: a name of letters before the numeral.
        Phrase{"端末ＴＭ１７が通信する。", "１０　ＬＥＤ", "符号なし:１７"}));

INSTANTIATE_TEST_SUITE_P(
    LegendLayouts, NumeralPhrase,
    ::testing::Values(Phrase{"基板１０を置く。", "１０：基板", ""},
                      Phrase{"台板１０を置く。", "１０：基板", "相違:１０"},
                      Phrase{"基板１０を置く。", "１０…基板", ""},
                      Phrase{"基板１０とローラ２０がある。", "１０　基板　２０　ローラ", ""},
                      Phrase{"基板１０とローラ２０がある。", "１０ 基板 ２０ ローラ", ""},
                      Phrase{"基板１０とローラ２０がある。", "１０　基板、２０　ローラ", ""},
                      Phrase{"ねじ１１で留める。", "１０，１１　ねじ", ""},
                      Phrase{"ねじ１１で留める。", "１０、　１１　ねじ", ""},
                      Phrase{"表面１０ａを磨く。", "１０ａ　表面", ""},
                      Phrase{"基板１０を置く。", "１０　基板。", ""},
                      Phrase{"基板１０を置く。", "10 基板", ""},
                      Phrase{"分割カバー１０Ｂを外す。", "１０Ａ～１０Ｃ　分割カバー", ""},
                      Phrase{"歯２２が噛み合う。", "２０～２５　歯", ""},
                      Phrase{"台板２２を置く。", "２０～２５　歯", "相違:２２"}));

// The consistency checks on one paragraph: the legend (none when empty)
// and the consistency findings, each as its kind and the numeral or name.
struct ConsistencyPhrase {
    const char* text;
    const char* legend;
    const char* expected;  // "未使用:N", "名前:N", "誤り:N", "符号:NAME", comma-separated
};

void PrintTo(const ConsistencyPhrase& p, std::ostream* out) { *out << p.text; }

// Works on the findings themselves, not on the printed listing. A finding whose message has none
// of the four phrases, such as an unlisted numeral, is left out, so the rows need not mention it.
std::string ConsistencyFindings(const std::vector<Finding>& findings) {
    static const std::pair<const char*, const char*> kKinds[] = {
        {"は本文で使われていません", "未使用:"},
        {"の名前で書かれています", "名前:"},
        {"の誤りではありませんか", "誤り:"},
        {"の符号が付いています", "符号:"}};
    std::string out;
    for (const Finding& finding : findings) {
        // Messages are held in Shift-JIS while the phrases above are UTF-8, so without this
        // conversion nothing would match.
        const std::string message = SjisToUtf8(finding.message);
        for (const auto& [ending, tag] : kKinds) {
            if (message.find(ending) == std::string::npos) continue;
            // The cut is made in Shift-JIS bytes and so has to come before the conversion, which
            // changes lengths. What is left is the bare numeral or name, as in "未使用:４００ｂ".
            out += (out.empty() ? "" : ",") + std::string(tag) + SjisToUtf8(finding.kind.substr(2));
        }
    }
    return out;
}

class NumeralConsistencyPhrase : public ::testing::TestWithParam<ConsistencyPhrase> {};

TEST_P(NumeralConsistencyPhrase, GivesTheFindingsAnAttorneyExpects) {
    const ConsistencyPhrase& p = GetParam();
    std::vector<std::string> lines = {"【書類名】明細書", "【技術分野】", "【０００１】",
                                      std::string("　") + p.text};
    // An empty legend leaves out the heading as well, so the row is a description with no 【符号の説明】
    // at all; the names are then compared within the text alone.
    if (*p.legend != '\0') {
        lines.insert(lines.end(), {"【符号の説明】", "【００５０】"});
        for (const std::string& entry : SplitBar(p.legend)) lines.push_back("　" + entry);
    }
    TempDir dir;
    const std::string path = dir.File("doc.txt");
    WriteSjisLines(path, lines);
    // The default arguments leave the consistency checks on, unlike in the test of the phrases
    // above.
    EXPECT_EQ(ConsistencyFindings(NumeralRun(path).listing.Findings()), p.expected);
}

// Only a range sign fills the gap: ２０～２３ uses ２１ and ２２, while ２０、２３ leaves both reported as
// unused.
INSTANTIATE_TEST_SUITE_P(
    Ranges, NumeralConsistencyPhrase,
    ::testing::Values(
        // A range of suffixed numerals in the text uses every numeral in it.
        ConsistencyPhrase{"センサ４００ａ～４００ｃを並べる。",
                          "４００ａ，４００ｂ，４００ｃ　センサ", ""},
        ConsistencyPhrase{"センサ４００ａ及び４００ｃを並べる。",
                          "４００ａ，４００ｂ，４００ｃ　センサ", "未使用:４００ｂ"},
        ConsistencyPhrase{"ローラ５１ａ～５１ｄが回転する。",
                          "５１ａ　ローラ|５１ｂ　ローラ|５１ｃ　ローラ|５１ｄ　ローラ", ""},
        ConsistencyPhrase{"歯２０～２３が噛み合う。", "２０　歯|２１　歯|２２　歯|２３　歯", ""},
        ConsistencyPhrase{"歯２０、２３が噛み合う。", "２０　歯|２１　歯|２２　歯|２３　歯",
                          "未使用:２１,未使用:２２"}));

// In the first row ２１１ takes 第１孔 from the range, so the later 第１孔２１１ agrees. Were it given 第３孔,
// the name standing directly before it, the row would report two names. The ordinal counts as part
// of the name, as the last row shows.
INSTANTIATE_TEST_SUITE_P(
    NamesOfOneNumeral, NumeralConsistencyPhrase,
    ::testing::Values(
        // A range of ordinals names every part of the list after it.
        ConsistencyPhrase{"第１～第３孔２１１、２１２、２１３を設ける。第１孔２１１は円形である。",
                          "", ""},
        ConsistencyPhrase{"第１及び第２孔２１１、２１２を設ける。第１孔２１１は円形である。", "",
                          ""},
        ConsistencyPhrase{"孔２１１を設ける。溝２１１は円形である。", "", "名前:２１１"},
        ConsistencyPhrase{"第１孔２１１を設ける。第３孔２１１は円形である。", "", "名前:２１１"}));

// The message counts the names it lists.
TEST(NumeralConsistency, TheMessageSaysHowManyNames) {
    TempDir dir;
    const std::string path = dir.File("doc.txt");
    WriteSjisLines(path, {"【書類名】明細書", "【技術分野】", "【０００１】",
                          "　孔２１１を設ける。溝２１１は円形である。穴２１１は深い。"});
    // Held by value, so the findings outlive the temporary run, which ends with this statement.
    const std::vector<Finding> findings = NumeralRun(path).listing.Findings();
    // Three names of one numeral give a single finding, not one for each pair. It is an ASSERT
    // because the next check reads findings[0].
    ASSERT_EQ(findings.size(), 1u);
    // The names do not stand in the order of the text, which is 孔, 溝, 穴, but in that of their
    // Shift-JIS codes, where 穴 comes first. Sorting them as UTF-8 would change this message.
    EXPECT_EQ(
        SjisToUtf8(findings[0].message),
        "『２１１』が『穴』（1頁4行）と『孔』（1頁4行）と『溝』（1頁4行）の三つの名前で書かれて"
        "います");
}

}  // namespace
}  // namespace kiran::testing
