#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "checks/terms/term_spelling.h"
#include "checks/terms/term_test_run.h"
#include "common/unicode.h"
#include "common/width.h"

namespace kiran::testing {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) out << line << '\n';
    return out.str();
}

std::vector<std::string> ReadUtf8Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A description whose text is `lines`, one paragraph each.
std::vector<std::string> Description(const std::vector<std::string>& lines) {
    std::vector<std::string> doc = {"【書類名】明細書", "【発明の名称】装置", "【技術分野】"};
    int number = 1;
    for (const std::string& line : lines) {
        doc.push_back("【" + SjisToUtf8(sjis::WideNumText(10000 + number++)).substr(3) + "】");
        doc.push_back("　" + line);
    }
    return doc;
}

int CountedOn(const std::vector<std::string>& lines, TermOptions options = {},
              const std::string& userSets = "") {
    TempDir dir;
    const std::string path = dir.File("doc.txt");
    WriteSjisLines(path, lines);
    if (!userSets.empty()) {
        WriteBytes(dir.File("kiran-terms.txt"), userSets);
        options.userFile = dir.File("kiran-terms.txt");
    }
    return TermRun(path, options).Counted();
}

// Each set of spellings: a text that writes one term two ways (one finding)
// and a text that must give none, the near miss that a looser rule would take.
struct VariantCase {
    const char* name;
    const char* fires;
    const char* quiet;
    bool houseStyle = false;
    const char* userSets = "";
};

void PrintTo(const VariantCase& c, std::ostream* out) { *out << c.name; }

class VariantSets : public ::testing::TestWithParam<VariantCase> {};

TEST_P(VariantSets, FireOnOneTermWrittenTwoWaysOnly) {
    const VariantCase& c = GetParam();
    TermOptions options;
    options.houseStyle = c.houseStyle;
    if (*c.fires != '\0') {
        EXPECT_EQ(CountedOn(Description({c.fires}), options, c.userSets), 1) << c.fires;
    }
    EXPECT_EQ(CountedOn(Description({c.quiet}), options, c.userSets), 0) << c.quiet;
}

INSTANTIATE_TEST_SUITE_P(
    Terms, VariantSets,
    ::testing::Values(
        // Katakana long vowels; two words that differ by one (ビル, ビール) are not one.
        VariantCase{"long_vowel", "モータを駆動し、モーターを停止する。",
                    "ビルの屋上でビールを冷やし、スパーとスーパーを比べる。"},
        VariantCase{"long_vowel_inside", "インタフェースとインターフェース",
                    "レバーを引き、レバを焼く。"},
        // Okurigana; one reading of two words (機関, 期間) is not one term.
        VariantCase{"okurigana", "部材の取り付けと、部品の取付けと、台の取付",
                    "機関の運転期間を延ばす。"},
        VariantCase{"okurigana_compound", "部品の組み合わせと、部材の組合せ",
                    "書類を作成し、試料を作製する。"},
        VariantCase{"okurigana_verb", "部材を取り付ける。部品を取付ける。",
                    "本発明に係る装置は、かかる構成により時間がかかる。"},
        // Kanji against kana.
        VariantCase{"kanji_kana", "あらかじめ設定し、予め記憶する。", "計る、測る、はかる"},
        // Width of Latin letters; two words of one width are two.
        VariantCase{"width", "ＬＥＤとLEDを用いる。", "ＬＥＤとＬＣＤを用いる。"},
        VariantCase{"width_katakana", "ｺﾝﾋﾟｭｰﾀとコンピュータ", "ｺﾝﾋﾟｭｰﾀとｺﾝﾋﾟｭｰﾀ"},
        // The table: sets the dictionary reads as other words.
        VariantCase{"table", "夫々の部材と、それぞれの部品", "夫の部材と、それぞれの部品"},
        VariantCase{"substituted_kanji", "沈殿物と沈澱物", "沈殿物と沈殿池"},
        // Ordinals of one part's name; a chemical name's ordinal is another term.
        VariantCase{"ordinal", "第一の部材と第１の部材", "第２級ブタノールと第二リン酸"},
        // House style only when turned on.
        VariantCase{"house_style", "Ａ及びＢ、並びにＣおよびＤ", "Ａ又はＢ", true},
        VariantCase{"house_style_off", "", "Ａ及びＢ、ＣおよびＤ"},
        // The user's sets.
        VariantCase{"user", "筐体とハウジング", "筐体と箱体", false,
                    "# 筐体の言い換え\n筐体 ハウジング\n"}));

TEST(TermCheck, ReadsNoTagDocumentNameCitationOrLegend) {
    // モーター stands only where no spelling is compared; モータ in the text
    // has nothing to differ from.
    const std::vector<std::string> doc = {
        "【書類名】明細書", "【発明の名称】モーター",
        "【先行技術文献】", "【特許文献】",
        "【０００１】",     "【特許文献１】特開２０００－１２３４５６号公報（モーター）",
        "【０００２】",     "　モータ１０を回す。",
        "【符号の説明】",   "【０００３】",
        "１０　モーター",   "【書類名】特許請求の範囲",
        "【請求項１】",     "　モータを備える装置。"};
    TempDir dir;
    const std::string path = dir.File("doc.txt");
    WriteSjisLines(path, doc);
    EXPECT_EQ(TermRun(path, {}).Counted(), 1) << "the title is read";
    std::vector<std::string> untitled = doc;
    untitled[1] = "【発明の名称】装置";
    WriteSjisLines(path, untitled);
    TermRun run(path, {});
    EXPECT_EQ(run.Counted(), 0) << Joined(run.Body());
}

TEST(TermCheck, ReadsBrokenShiftJisWithoutLosingPositions) {
    TempDir dir;
    const std::string path = dir.File("doc.txt");
    WriteBytes(path, Utf8ToSjis("【書類名】明細書\r\n【０００１】\r\n") + "\xFF\xFE" +
                         Utf8ToSjis("モータと") + "\x81\r\n" + Utf8ToSjis("モーターとモーター") +
                         "\x81");
    TermRun run(path, {});
    EXPECT_EQ(
        Joined(run.Body()),
        "  1頁 3行:「モータ」:『モータ』（1箇所、1頁3行）と『モーター』（2箇所）が混在しています\n"
        "  1頁 3行:【０００１】 : ��モータと�\n"
        "表記ゆれが1語 あります\n");
}

TEST(TermCheck, NamesBadLinesOfTheUsersFileAndKeepsTheGoodOnes) {
    TempDir dir;
    const std::string path = dir.File("doc.txt");
    WriteSjisLines(path, Description({"筐体とハウジング"}));
    WriteBytes(dir.File("kiran-terms.txt"),
               "筐体\n【筐体】 箱\n筐体 ハウジング\n\xF0\x9F\x98\x80 顔\n");
    TermOptions options;
    options.userFile = dir.File("kiran-terms.txt");
    TermRun run(path, options);
    EXPECT_EQ(run.Counted(), 1);
    const std::string body = Joined(run.Body());
    EXPECT_NE(body.find("kiran-terms.txt 1行目: 異なる表記を２つ以上"), std::string::npos) << body;
    EXPECT_NE(body.find("kiran-terms.txt 2行目: 「【筐体】」に【】は書けません"),
              std::string::npos);
    EXPECT_NE(body.find("kiran-terms.txt 4行目: 「?」には Shift-JIS にない文字があります"),
              std::string::npos);
}

// Each fixture document sits beside the listing it must give (UTF-8, the
// lines below the heading).
struct FixtureCase {
    const char* document;
    const char* expected;
};

void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.expected; }

class TermFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(TermFixture, GivesTheExpectedListing) {
    const FixtureCase& c = GetParam();
    TermRun run(FixturePath(c.document), {});
    EXPECT_EQ(Joined(run.Body()), Joined(ReadUtf8Lines(FixturePath(c.expected))));
}

// A domestic description with three planted variants, a translated one, and
// the two real publications (read by hand: each finding is a real one).
INSTANTIATE_TEST_SUITE_P(
    Terms, TermFixture,
    ::testing::Values(FixtureCase{"terms/domestic.txt", "terms/domestic.listing"},
                      FixtureCase{"terms/translated.txt", "terms/translated.listing"},
                      FixtureCase{"real/jp2021041306a.txt", "terms/jp2021041306a.listing"},
                      FixtureCase{"real/jp2021044249a.txt", "terms/jp2021044249a.listing"}));

// The reading split into chunks of a few lines on several threads (so the
// chunks are recycled and tags change between them) gives the one-thread
// listing and findings byte for byte, in both readings.
TEST(TermCheck, ReadsOnSeveralThreadsAsOnOne) {
    const auto findings = [](const TermRun& run) {
        std::ostringstream out;
        for (const Finding& finding : run.listing.Findings())
            out << finding.code << ' ' << finding.position << ' ' << finding.message << '\n';
        return out.str();
    };
    for (const char* document : {"real/jp2021044249a.txt", "terms/domestic.txt"}) {
        const TermRun one(FixturePath(document), {});
        TermOptions split;
        split.threads = {.threads = 3, .fromBytes = 0, .chunkBytes = 256};
        const TermRun three(FixturePath(document), split);
        ASSERT_GT(one.Counted(), 0) << document;
        EXPECT_EQ(three.canvas.Render(false), one.canvas.Render(false)) << document;
        EXPECT_EQ(findings(three), findings(one)) << document;
    }
}

}  // namespace
}  // namespace kiran::testing

namespace kiran {
namespace {

TEST(LemmaReading, TurnsAFormsReadingIntoItsDictionaryForms) {
    EXPECT_EQ(LemmaReading("取付け", "トリツケ", "取付ける"), "トリツケル");
    EXPECT_EQ(LemmaReading("書か", "カカ", "書く"), "カク");
    EXPECT_EQ(LemmaReading("組み立て", "クミタテ", "組み立てる"), "クミタテル");
    // A reading that does not end in the form's kana gives nothing to guess from.
    EXPECT_EQ(LemmaReading("書か", "カク", "書く"), "");
}

}  // namespace
}  // namespace kiran
