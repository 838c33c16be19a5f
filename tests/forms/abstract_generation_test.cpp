/*
 * Tests how an abstract is drawn from the problem and means sections of a specification, first by
 * the extraction alone and then through the whole generation command. The extraction tests write
 * Shift-JIS lines to a temporary file and compare the two texts in UTF-8. The generation tests set
 * up a harness whose state and result name the document and its working text, run
 * GenerateDocument, and look at the files, message boxes and listing it leaves. The same command
 * writes an abstract where there is none and checks one that is already there.
 */
#include "forms/abstract_generation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "application_harness.h"
#include "forms/application_form.h"

namespace kiran {
namespace {

using testing::ApplicationHarness;
using testing::ReadBytes;

const Date kToday{std::chrono::year{2024}, std::chrono::month{5}, std::chrono::day{1}};

// Answers as a cancelled dialog would. The abstracts below are still written with it, so
// generating one does not depend on these answers.
class NoDialog : public GanAskDialog {
  public:
    bool Run(GanAskModel&) override { return false; }
};

AbstractTexts Extract(const std::vector<std::string>& lines) {
    testing::TempDir dir;
    testing::WriteSjisLines(dir.File("w.txt"), lines);
    // The texts come back in Shift-JIS; converting them here lets the tests compare with plain
    // UTF-8 literals.
    AbstractTexts texts = ExtractAbstractTexts(dir.File("w.txt"));
    texts.problem = SjisToUtf8(texts.problem);
    texts.means = SjisToUtf8(texts.means);
    return texts;
}

TEST(ExtractAbstractTexts, TakesBothSectionsWithTheirParagraphs) {
    // A heading may be indented and may carry text on its own line. Paragraph numbers, full-width
    // or half-width, are dropped without ending the section. Another heading ends it, and the
    // 【０００８】 after that does not open it again.
    const AbstractTexts texts = Extract({
        "【発明の属する技術分野】",
        "　分野の文。",
        "　　【発明が解決しようとする課題】 見出しの後ろ ",
        "【０００５】",
        "  第一の課題。  ",
        "【0006】 半角番号の段落。",
        "　第二の課題。",
        "　　　【課題を解決するための手段】",
        "【０００７】",
        "手段Ａ。",
        "続き。",
        "【発明の実施の形態】",
        "　実施の文。",
        "【０００８】",
        "　番号だけでは戻らない。",
        "】逆【",
    });
    // Half-width blanks go at both ends; the full-width blank of a paragraph start stays.
    EXPECT_EQ(texts.problem, "見出しの後ろ第一の課題。半角番号の段落。　第二の課題。");
    EXPECT_EQ(texts.means, "手段Ａ。続き。");
}

TEST(ExtractAbstractTexts, WithoutTheSectionsBothAreEmpty) {
    const AbstractTexts texts = Extract({"【書類名】明細書", "本文"});
    EXPECT_EQ(texts.problem, "");
    EXPECT_EQ(texts.means, "");
}

// Generates the abstract of a work file whose problem text makes the file `bytes` long.
std::pair<std::string, std::string> GenerateOfSize(std::size_t bytes) {
    // The text around the extracted part has a fixed size, so padding with bytes - overhead
    // letters gives exactly `bytes`. The argument must not be below overhead, since the unsigned
    // subtraction would wrap round.
    const std::size_t overhead = AbstractFileText({}).size();
    ApplicationHarness h("");
    h.state.run.fileNames = {"ABC123M.TXT"};
    h.result.workFile = h.folder.File("ABC123M.TXT");
    testing::WriteBytes(h.result.workFile, Sj("【発明が解決しようとする課題】") +
                                               std::string(bytes - overhead, 'a') + "\r\n");
    NoDialog dialog;
    TaskContext context = h.Context();
    GenerateDocument(h.state, context, kGenerateAbstract, dialog, kToday);
    const std::string path = h.folder.File("ABC123Y.TXT");
    EXPECT_EQ(ReadBytes(path).size(), bytes);
    EXPECT_EQ(h.ui.boxes.size(), 1u);
    // EXPECT_EQ lets the function go on, so an empty list has to be caught before boxes[0] is
    // read.
    if (h.ui.boxes.empty()) return {};
    EXPECT_EQ(h.ui.boxes[0].title, "要約書[ " + path + " ]生成終了");
    return {h.ui.boxes[0].text, path};
}

// 800 bytes still gets the plain message; 801 gets the one that calls the text too long. Both
// report ４００ characters, half the byte count rounded down.
TEST(GenerateAbstract, MessageDependsOnSizeAbove800Bytes) {
    const auto [longText, longPath] = GenerateOfSize(801);
    EXPECT_EQ(longText,
              "【発明が解決しようとする課題】と【課題を解決するための手段】から抽出して\n"
              "要約書[ " +
                  longPath +
                  " ]を生成しましたが、\n"
                  "文字数が、４００文字もあり多く、\n"
                  "内容も不適切であろうと思われますので、編集し直してください。\n"
                  "【選択図】は図１としました。");
    const auto [shortText, shortPath] = GenerateOfSize(800);
    EXPECT_EQ(shortText,
              "【発明が解決しようとする課題】と【課題を解決するための手段】から抽出して\n"
              "要約書[ " +
                  shortPath +
                  " ]を生成しました。\n"
                  "文字数は、４００文字です。\n"
                  "内容は不適切であろうと思われますので、編集し直してください。\n"
                  "【選択図】は図１としました。");
}

TEST(GenerateAbstract, WritesTheFiveLinesAndDropsAConvertedWorkText) {
    ApplicationHarness h;
    // The abstract's name, ABC123Y.TXT, comes from the document's name and not from this working
    // file.
    h.result.workFile = h.folder.File("work.$$$");
    std::filesystem::copy_file(h.folder.File("ABC123M.TXT"), h.result.workFile);
    h.result.convertedInput = true;
    NoDialog dialog;
    TaskContext context = h.Context();
    GenerateDocument(h.state, context, kGenerateAbstract, dialog, kToday);
    EXPECT_EQ(SjisToUtf8(ReadBytes(h.folder.File("ABC123Y.TXT"))),
              "【書類名】　　　　要約書\r\n【要約】\r\n【課題】　誤記を見落とす。\r\n"
              "【解決手段】　読取部を備える。\r\n【選択図】　　　　図１\r\n");
    // With convertedInput set, the working text is removed after use while the document itself
    // stays.
    EXPECT_FALSE(std::filesystem::exists(h.result.workFile));
    EXPECT_TRUE(std::filesystem::exists(h.folder.File("ABC123M.TXT")));
}

TEST(GenerateAbstract, MissingWorkTextWritesNoEmptyAbstract) {
    // The working text of a converted document is removed after its run.
    ApplicationHarness h;
    h.result.workFile = h.folder.File("ABC123M.$$$");
    h.result.convertedInput = true;
    NoDialog dialog;
    TaskContext context = h.Context();
    GenerateDocument(h.state, context, kGenerateAbstract, dialog, kToday);
    EXPECT_FALSE(std::filesystem::exists(h.folder.File("ABC123Y.TXT")));
    ASSERT_EQ(h.ui.boxes.size(), 1u);
    EXPECT_NE(h.ui.boxes[0].text.find("生成しませんでした"), std::string::npos);
}

TEST(GenerateAbstract, ExistingAbstractGetsTheFormatCheck) {
    ApplicationHarness h;
    // The check has to run first: it fills the summary that must still be in place after the
    // abstract has been checked.
    h.RunFormatCheck();
    const ProgramState before = h.state;
    const FormatSummary specification = h.result.summary;
    const std::string abstract = h.folder.File("ABC123Y.TXT");
    testing::WriteSjisLines(abstract, {"【書類名】　　　　要約書", "【要約】", "【課題】短い。",
                                       "【解決手段】短い。", "【選択図】　　　　図１"});
    const std::string written = ReadBytes(abstract);
    NoDialog dialog;
    TaskContext context = h.Context();
    GenerateDocument(h.state, context, kGenerateAbstract, dialog, kToday);
    EXPECT_EQ(ReadBytes(abstract), written);
    const std::string listed = h.Listed();
    EXPECT_NE(listed.find("ABC123Y.TXT"), std::string::npos) << listed;
    EXPECT_NE(listed.find("要約書"), std::string::npos) << listed;
    // The specification stays the file in hand, with its results.
    EXPECT_EQ(h.result.workFile, h.folder.File("ABC123M.TXT"));
    EXPECT_EQ(h.state.run.fileNames[0], "ABC123M.TXT");
    EXPECT_EQ(h.result.summary.inventionTitle, specification.inventionTitle);
    EXPECT_EQ(h.result.summary.claimCount, 3);
    EXPECT_EQ(h.result.summary.docKind, specification.docKind);
    EXPECT_EQ(h.state.run.taskFlags, before.run.taskFlags);
    EXPECT_EQ(h.state.generation.generatedPath, abstract);
}

}  // namespace
}  // namespace kiran
