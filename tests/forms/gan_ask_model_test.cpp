/*
 * Tests the model behind the dialog that asks for the details of an application form. A model is
 * built from the program state, the summary of the specification and a start day, and from these
 * it derives its captions, preselected answers and party codes. CheckCodes then examines typed
 * codes, and Accept or Cancel passes the outcome to the state. PresetGanAsk drives the same model
 * from prepared answers and has to refuse those the dialog does not offer.
 */
#include "forms/gan_ask_model.h"

#include <gtest/gtest.h>

#include "common/unicode.h"
#include "support/recording_ui.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

// The short form yy/mm/dd, whatever the machine's locale.
std::string YyMmDd(Date date) {
    char text[16];
    // The remainder keeps the last two digits of the year, so 1998 becomes 98, and each part is
    // padded to two digits.
    std::snprintf(text, sizeof text, "%02d/%02u/%02u", static_cast<int>(date.year()) % 100,
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

class GanAskModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only the second record has the flag 1, which is why "2" is the proposed applicant code.
        // No attorney file is written, so that list starts out empty.
        testing::WriteBytes(dir.File("kiran-g.txt"), "00001\t0\ta\r\n00002\t1\tb\r\n");
        state.dataFolder = dir.Path();
        state.generation.generatedPath = "/d/ABC123G.TXT";
    }
    // Reads the state and the specification when called, so a test must change them before opening
    // the model.
    GanAskModel Open() const { return GanAskModel(state, specification, monday, YyMmDd); }

    testing::TempDir dir;
    ProgramState state;
    FormatSummary specification;
    // 5 October 1998 is a Monday, so the five days offered run from Monday to Friday.
    const Date monday{year{1998}, month{10}, day{5}};
};

TEST_F(GanAskModelTest, PatentOpensWithDaysDefaultsAndCaptions) {
    const GanAskModel model = Open();
    EXPECT_EQ(SjisToUtf8(model.caption), "願書生成 - [ /d/ABC123G.TXT ] ");
    EXPECT_EQ(SjisToUtf8(model.explanation),
              "特許出願の願書 [ /d/ABC123G.TXT ]\nを生成しますので各情報を設定してください");
    const char* days[] = {"今日  (&0&ﾜ) : 98/10/05(月)", "明日  (&1&ﾇ) : 98/10/06(火)",
                          "２日後(&2&ﾌ) : 98/10/07(水)", "３日後(&3&ｱ) : 98/10/08(木)",
                          "４日後(&4&ｳ) : 98/10/09(金)"};
    // Caption k belongs to the start day plus k days and uses the formatter passed in by Open.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(SjisToUtf8(model.dayCaptions[k]), days[k]);
    EXPECT_EQ(SjisToUtf8(model.statementCaptions[1]),
              "刊行物･学会  (特30①(&G&ｷ)   |新規性喪失例外");
    EXPECT_EQ(SjisToUtf8(model.statementCaptions[3]), "外国語書面   (特36の2①)(&E)");
    EXPECT_TRUE(model.statementEnabled[3]);
    EXPECT_EQ(SjisToUtf8(model.kindCaptions[1]), "パリ優先権主張出願(&P&ｾ)");
    EXPECT_EQ(model.day, 0);
    EXPECT_EQ(model.priorityKind, 0);  // Paris is not the default
    EXPECT_EQ(model.statement, 0);
    EXPECT_EQ(model.codes[0], "2");
    EXPECT_EQ(model.codes[1], "");  // the missing attorney file was created empty
    EXPECT_EQ(SjisToUtf8(model.countLabels[0]), "(2ﾃﾞｰﾀ中)");
    EXPECT_EQ(SjisToUtf8(model.countLabels[1]), "(0ﾃﾞｰﾀ中)");
}

TEST_F(GanAskModelTest, UtilityModelAndParisDefault) {
    specification.docKind = kDocDescription | kDocUtilityModel;
    // With this setting off, the Paris priority is preselected, giving kind 1 where the previous
    // test got 0.
    state.settings.parisNotDefault = false;
    const GanAskModel model = Open();
    EXPECT_EQ(model.priorityKind, 1);
    EXPECT_EQ(SjisToUtf8(model.explanation).rfind("実用新案登録出願の願書 [ ", 0), 0u);
    // The foreign-language statement does not exist for utility models. Its place stays blank and
    // disabled, so the statements after it keep their numbers 4 to 6.
    EXPECT_EQ(model.statementCaptions[3], "");
    EXPECT_FALSE(model.statementEnabled[3]);
    const char* captions[] = {"通常出願(&T&ｶ) ",
                              "刊行物･学会  (準特30①(&G)   |新規性喪失例外",
                              "博覧会等     (準特30③)(&H)  |新規性喪失例外",
                              "",
                              "分割　　     (準特44①)(&U)",
                              "特から変更   (実10①)(&J)",
                              "意から変更   (実10②)(&I)"};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(SjisToUtf8(model.statementCaptions[k]), captions[k]);
}

TEST_F(GanAskModelTest, CodeBoxesReportEveryInvalidCharacter) {
    GanAskModel model = Open();
    // The number is the count of message boxes, one for each character that is neither a digit nor
    // a comma: "ab" gives two, and the blank in "1 2" gives one. An empty text is valid.
    const std::pair<const char*, int> cases[] = {
        {"1,3", 0}, {"", 0}, {"1a", 1}, {"ab", 2}, {"1 2", 1}};
    for (const auto& [text, messages] : cases) {
        // A new recorder for each case makes the box count start from zero.
        testing::RecordingUi ui;
        model.codes[1] = text;
        EXPECT_EQ(model.CheckCodes(1, ui), messages == 0) << text;
        ASSERT_EQ(static_cast<int>(ui.boxes.size()), messages) << text;
        for (const auto& box : ui.boxes) {
            EXPECT_EQ(box.title, "KIRAN");
            EXPECT_EQ(box.text, "出願人ｺｰﾄﾞと弁理士ｺｰﾄﾞは、数字と「,」を組み合わせてください");
        }
    }
}

TEST_F(GanAskModelTest, AnswersReachTheState) {
    GanAskModel model = Open();
    model.day = 2;
    model.statement = 5;
    model.codes = {"1", "2,3"};
    model.Accept(state);
    // The order is day, priority kind, statement; the 0 in the middle is the default that this
    // test left alone.
    EXPECT_EQ(state.generation.ganAskChoice, (std::array<int, 3>{2, 0, 5}));
    EXPECT_EQ(state.generation.ninCodes[1], "2,3");
    EXPECT_FALSE(state.generation.ganAskCancelled);
    GanAskModel::Cancel(state);
    EXPECT_TRUE(state.generation.ganAskCancelled);
}

TEST_F(GanAskModelTest, PresetAnswersRefuseWhatTheDialogCannotGive) {
    specification.docKind = kDocUtilityModel;
    struct Case {
        GanAnswers answers;
        bool accepted;
    };
    // Each refused row has a single unacceptable answer, so it shows that this one is enough. Day
    // 5, for instance, lies just past the five days numbered 0 to 4.
    const Case cases[] = {
        {{1, 2, 4, std::string("1"), std::string("")}, true},
        {{5, {}, {}, {}, {}}, false},
        {{{}, 3, {}, {}, {}}, false},
        {{{}, {}, 3, {}, {}}, false},  // 外国語書面 is not offered for a utility model
        {{{}, {}, {}, std::string("1a"), {}}, false},
    };
    for (const Case& c : cases) {
        testing::RecordingUi ui;
        GanAskModel model = Open();
        PresetGanAsk preset(c.answers, ui);
        EXPECT_EQ(preset.Run(model), c.accepted);
        // A refusal has to be reported in a box, and an accepted set of answers must stay silent.
        EXPECT_EQ(ui.boxes.empty(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(model.day, 1);
            EXPECT_EQ(model.priorityKind, 2);
            EXPECT_EQ(model.statement, 4);
            EXPECT_EQ(model.codes[0], "1");
        }
    }
}

}  // namespace
}  // namespace kiran
