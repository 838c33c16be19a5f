// The application form of a description in the current layout, and its check.
#include <gtest/gtest.h>

#include <filesystem>

#include "application_harness.h"
#include "forms/application_check.h"
#include "forms/application_form.h"

namespace kiran {
namespace {

using testing::ApplicationHarness;

// Generates the application form for a description in the current layout and checks it again,
// working on files in a temporary folder. A format check first fills the summary, GenerateDocument
// then writes the form and leaves its path in the state, and a second call with the same state
// checks that form and lists findings. The last test skips generation: it writes a form by hand,
// sets the summary itself and counts what CheckApplication reports. The fixed date keeps the
// generated text independent of the day of the run.
const Date kToday{std::chrono::year{2024}, std::chrono::month{5}, std::chrono::day{1}};

// Converts to UTF-8 first, so that lines compare with the literals here, and cuts at each CR LF,
// skipping its two bytes. Text after the last CR LF is dropped: "a\r\nb" gives only "a".
std::vector<std::string> Lines(const std::string& sjisText) {
    std::vector<std::string> lines;
    const std::string text = SjisToUtf8(sjisText);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// The harness on a copy of the bundled current-layout sample.
struct CurrentSpec {
    // The empty name keeps the harness from copying a specification, but the party files are still
    // copied. It also leaves an empty file name in the state, so the name and both paths are set
    // again here.
    CurrentSpec() : h("") {
        std::filesystem::copy_file(testing::FixturePath("../../examples/current-layout.txt"),
                                   h.folder.File("CURM.TXT"));
        h.state.run.fileNames = {"CURM.TXT"};
        h.result.workFile = h.folder.File("CURM.TXT");
        h.result.sourceFile = h.result.workFile;
    }
    ApplicationHarness h;
};

TEST(CurrentLayoutForm, GeneratedFormFollowsTheCurrentLayoutAndChecksClean) {
    CurrentSpec spec;
    ApplicationHarness& h = spec.h;
    h.RunFormatCheck();
    ASSERT_TRUE(h.result.summary.layoutCurrent);
    PresetGanAsk dialog({0, 2, 0, {}, {}}, h.ui);
    TaskContext context = h.Context();
    GenerateDocument(h.state, context, kGenerateApplication, dialog, kToday);
    const std::vector<std::string> form =
        Lines(testing::ReadBytes(h.state.generation.generatedPath));
    ASSERT_FALSE(form.empty());
    const auto has = [&](const std::string& line) {
        return std::find(form.begin(), form.end(), line) != form.end();
    };
    EXPECT_TRUE(has("【あて先】　　　　　　特許庁長官殿"));
    for (const std::string& line : form) {
        EXPECT_EQ(line.find("【発明の名称】"), std::string::npos);
        EXPECT_EQ(line.find("【請求項の数】"), std::string::npos);
    }
    const auto list = std::find(form.begin(), form.end(), "【提出物件の目録】");
    ASSERT_NE(list, form.end());
    EXPECT_EQ(std::vector<std::string>(list + 1, list + 5),
              (std::vector<std::string>{
                  "　　【物件名】　　　　特許請求の範囲　１", "　　【物件名】　　　　明細書　１",
                  "　　【物件名】　　　　図面　１", "　　【物件名】　　　　要約書　１"}));

    // Pressed again: the form is checked against its description.
    h.listing.ClearListing();
    GenerateDocument(h.state, context, kGenerateApplication, dialog, kToday);
    int empties = 0;
    for (const Finding& f : h.listing.Findings()) {
        // Findings of kind "g" are passed over, and the count compared at the end shows that they
        // do not raise the error count.
        if (f.kind == "g") continue;
        EXPECT_EQ(SjisToUtf8(f.message), ":内容の記入がありません。記入してください。")
            << f.position;
        ++empties;
    }
    EXPECT_GT(empties, 0);
    EXPECT_EQ(h.listing.ErrorCount(), empties);
}

// The reference number is the file name without its final M and extension: P2026-0123 has 10
// characters and passes, P2026-01234 has 11 and brings the note. Either way the form holds it
// uncut.
TEST(CurrentLayoutForm, ReferenceNumberOverTenCharactersIsWrittenWholeAndNamed) {
    for (const bool tooLong : {false, true}) {
        CurrentSpec spec;
        ApplicationHarness& h = spec.h;
        const std::string specName = tooLong ? "P2026-01234M.TXT" : "P2026-0123M.TXT";
        std::filesystem::rename(h.folder.File("CURM.TXT"), h.folder.File(specName));
        h.state.run.fileNames = {specName};
        h.result.workFile = h.folder.File(specName);
        h.RunFormatCheck();
        PresetGanAsk dialog({0, 2, 0, {}, {}}, h.ui);
        TaskContext context = h.Context();
        GenerateDocument(h.state, context, kGenerateApplication, dialog, kToday);
        const std::string reference = tooLong ? "Ｐ２０２６－０１２３４" : "Ｐ２０２６－０１２３";
        const std::vector<std::string> form =
            Lines(testing::ReadBytes(h.state.generation.generatedPath));
        ASSERT_GT(form.size(), 1u);
        EXPECT_EQ(form[1], "【整理番号】　　　　　" + reference);
        ASSERT_EQ(h.ui.boxes.size(), 1u);
        const std::string note =
            "\n【整理番号】" + reference + "は１１文字あります。１０文字以内に短くしてください";
        const std::string& text = h.ui.boxes[0].text;
        // The sizes are compared first because the subtraction is unsigned and would wrap for a
        // text shorter than the note.
        EXPECT_EQ(text.size() >= note.size() && text.substr(text.size() - note.size()) == note,
                  tooLong)
            << text;

        h.listing.ClearListing();
        GenerateDocument(h.state, context, kGenerateApplication, dialog, kToday);
        EXPECT_EQ(h.Listed().find("文字数が11もあります") != std::string::npos, tooLong);
    }
}

TEST(CurrentLayoutForm, CheckKnowsTheCurrentHeadingsAndLongerReferenceNumbers) {
    const auto check = [](const std::vector<std::string>& lines, bool current) {
        ApplicationHarness h("", false);
        h.state.run.fileNames = {"SPECM.TXT"};
        h.state.generation.generatedPath = h.folder.File("SPECG.TXT");
        h.result.summary.inventionTitle = Sj("傘");
        h.result.summary.claimCount = 5;
        h.result.summary.docKind = kDocDescription;
        h.result.summary.layoutCurrent = current;
        testing::WriteSjisLines(h.state.generation.generatedPath, lines);
        TaskContext context = h.Context();
        CheckApplication(context);
        return h.listing.ErrorCount();
    };
    const std::vector<std::string> form = {
        "【書類名】特許願",     "【整理番号】ＡＢＣＤＥＦＧＨＩＪ",
        "【発明の名称】別の名", "【請求項の数】２",
        "【国籍・地域】日本国", "【ファクシミリ番号】０３"};
    // Title and claim count differ from the summary (別の名 against 傘, 2 against 5), yet under the
    // current layout neither is reported.
    EXPECT_EQ(check(form, true), 0);
    // The old form check: a reference number of 10, two unknown headings, title and count.
    EXPECT_EQ(check(form, false), 5);
    std::vector<std::string> longer = form;
    longer[1] = "【整理番号】ＡＢＣＤＥＦＧＨＩＪＫ";
    EXPECT_EQ(check(longer, true), 1);
}

}  // namespace
}  // namespace kiran
