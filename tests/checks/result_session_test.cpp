/*
 * Runs a ResultSession on small files in a temporary folder and checks what reaches its window,
 * message boxes, listing, printer and output file. The fixture ties one session to a text canvas
 * and to fakes that record. A test adds files, selects task flags, installs a print service or an
 * input converter if it needs one, and then calls Start. The format check is the real one, while
 * the later tasks are stubs that note their flag, so order and skipping show in calls_ and in the
 * listing.
 */
#include "checks/result_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/unicode.h"
#include "listing/recording_canvas.h"
#include "listing/text_canvas.h"
#include "support/recording_ui.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

class FakeWindow : public SessionWindow {
  public:
    void SetCaption(std::string_view caption) override { captions.push_back(SjisToUtf8(caption)); }
    void SetGenerateEnabled(bool enabled) override { generateEnabled = enabled; }
    void CloseResultWindow() override { ++closed; }
    void FileFinished(int fileIndex) override {
        finished.push_back(fileIndex);
        // The listing is copied as text at this moment because later files and runs draw on the
        // same canvas. `canvas` has to be set before the first Start; the fixture's constructor
        // does it.
        listings.push_back(canvas->Render(false));
    }
    TextCanvas* canvas = nullptr;
    std::vector<std::string> captions;
    std::vector<int> finished;
    std::vector<std::string> listings;
    bool generateEnabled = true;
    int closed = 0;
};

// Counts every request for a job, cancelled ones included. The session gets a bare pointer to a
// member, so the service must outlive the run that prints to it.
class CountingPrintService : public PrintService {
  public:
    PrinterCanvas* BeginJob() override {
        ++dialogs;
        return cancel ? nullptr : &printer;
    }
    RecordingPrinter printer;
    int dialogs = 0;
    bool cancel = false;
};

const std::vector<std::string> kDescription = {
    "【書類名】明細書", "【発明の名称】傘", "【特許請求の範囲】", "　　【請求項１】", "　傘。",
};
const std::vector<std::string> kAbstract = {"【書類名】要約書", "【要約】",     "【課題】",
                                            "　課題。",         "【解決手段】", "　手段。",
                                            "【選択図】図１"};

// Members are built in declaration order: listing_ is built on canvas_, and session_ is handed
// state_, listing_, ui_ and window_, so it has to stay below them. calls_ may come last because
// the stub tasks touch it only when they run.
class ResultSessionTest : public ::testing::Test {
  protected:
    ResultSessionTest() : listing_(canvas_), session_(state_, listing_, ui_, window_) {
        window_.canvas = &canvas_;
        state_.run.fileDir = dir_.Path();
        session_.SetTasks(RecordingTasks());
    }
    // The standard table with the later tasks replaced by ones that note their
    // call and write one line, without the heading of the task they replace.
    TaskRegistry RecordingTasks(const TaskFunction& renumber = {}) {
        TaskRegistry tasks;
        for (TaskEntry task : StandardTasks().Tasks()) {
            if (!task.givesSummary) {
                // Copied out of `task`, which is the loop's own variable and is gone by the time
                // the stored function runs.
                const int flag = task.flag;
                task.run = [this, flag](TaskContext& context) {
                    calls_.push_back(flag);
                    context.listing.ListLine(0, "task " + std::to_string(flag));
                };
                // A caller's function replaces the stub altogether, so its runs are not noted in
                // calls_. The default is empty and leaves the stub in place.
                if (flag == kTaskRenumber && renumber) task.run = renumber;
                task.title = {};
            }
            tasks.Add(task);
        }
        return tasks;
    }
    // Files are numbered from 1 in the order of these calls, so the second one added is reported
    // to FileFinished as 2. Names accumulate; a test that needs a new set has to clear or replace
    // fileNames itself.
    void AddFile(const std::string& name, const std::vector<std::string>& lines) {
        testing::WriteSjisLines(dir_.File(name), lines);
        state_.run.fileNames.push_back(name);
    }
    // Earlier ticks are cleared first, so each call states the whole selection. The order of the
    // arguments is lost, since only flags are set.
    void Select(std::initializer_list<TaskIndex> tasks) {
        state_.run.taskFlags.fill(0);
        for (TaskIndex task : tasks) state_.run.taskFlags[task] = 1;
    }

    testing::TempDir dir_;
    ProgramState state_;
    TextCanvas canvas_;
    Listing listing_;
    testing::RecordingUi ui_;
    FakeWindow window_;
    ResultSession session_;
    std::vector<int> calls_;
};

TEST_F(ResultSessionTest, RunsTheTasksInOrderAfterTheFormatCheck) {
    AddFile("A.TXT", kDescription);
    // Claims are named first here, yet the run must follow the task table: 1 (numerals) before 3
    // (claims).
    Select({kTaskClaims, kTaskFormatCheck, kTaskNumeralCheck});
    session_.Start();
    EXPECT_EQ(calls_, (std::vector<int>{kTaskNumeralCheck, kTaskClaims}));
    ASSERT_EQ(window_.listings.size(), 1u);
    const std::string& text = window_.listings[0];
    EXPECT_LT(text.find("書式チェック"), text.find("task 1"));
    EXPECT_LT(text.find("task 1"), text.find("task 3"));
    EXPECT_EQ(window_.captions[0], "結果報告（明細書） - [ A.TXT ]  ( 1 / 1 )");
}

TEST_F(ResultSessionTest, SilentFormatCheckLeavesOnlyTheLaterTasks) {
    AddFile("A.TXT", kDescription);
    Select({kTaskNumeralCheck});
    session_.Start();
    // The format check was not selected but still ran, as the claim count below shows; it just
    // left no line in the listing.
    EXPECT_EQ(window_.listings[0], "task 1\n");
    EXPECT_EQ(session_.Result().summary.claimCount,
              1);  // the document's own counts, not a stale value
}

TEST_F(ResultSessionTest, AbstractStopsBeforeTheDescriptionTasks) {
    AddFile("Y.TXT", kAbstract);
    Select({kTaskFormatCheck});
    session_.Start();
    EXPECT_EQ(window_.listings[0].find("明細書ではないので"), std::string::npos);
    EXPECT_TRUE(window_.generateEnabled);

    Select({kTaskFormatCheck, kTaskNumeralCheck});
    session_.Start();
    const std::string& text = window_.listings[1];
    EXPECT_NE(text.find("要約書です"), std::string::npos);
    EXPECT_NE(text.find("\n\n明細書ではないので、これ以上しません\n"), std::string::npos) << text;
    EXPECT_TRUE(calls_.empty());
    EXPECT_FALSE(window_.generateEnabled);
}

TEST_F(ResultSessionTest, PagesThroughThreeFiles) {
    AddFile("A.TXT", kDescription);
    AddFile("B.TXT", kDescription);
    AddFile("C.TXT", kDescription);
    Select({kTaskFormatCheck});
    session_.Start();
    session_.NextFile();
    session_.RepeatFile();
    session_.PrevFile();
    // Start shows file 1, NextFile 2, RepeatFile 2 once more, and PrevFile 1.
    EXPECT_EQ(window_.finished, (std::vector<int>{1, 2, 2, 1}));
    session_.PrevFile();  // on the first file: closes instead of moving
    EXPECT_EQ(window_.closed, 1);
    EXPECT_EQ(window_.finished.size(), 4u);

    // The session can be started again after closing its window, and it begins at file 1: two
    // steps reach file 3 and the third runs off the end.
    session_.Start();
    session_.NextFile();
    session_.NextFile();
    session_.NextFile();  // past the last file
    EXPECT_EQ(window_.closed, 2);
    EXPECT_TRUE(state_.run.fileListText.empty());
}

TEST_F(ResultSessionTest, PrintOnlyShowsTheDialogOnceForAllFiles) {
    AddFile("A.TXT", kDescription);
    AddFile("B.TXT", kDescription);
    AddFile("C.TXT", kDescription);
    Select({kTaskFormatCheck, kTaskPrintOnly, kTaskRenumber});
    CountingPrintService printer;
    session_.SetPrintService(&printer);
    session_.Start();
    EXPECT_EQ(printer.dialogs, 1);
    EXPECT_EQ(window_.finished, (std::vector<int>{1, 2, 3}));
    EXPECT_GE(window_.closed, 1);
    EXPECT_EQ(printer.printer.endedJobs, 1);
    EXPECT_EQ(state_.run.taskFlags[kTaskRenumber], 0);  // no renumbering while printing
    EXPECT_FALSE(listing_.Printing());
    // One job: the three listings follow each other instead of overlapping.
    std::vector<std::pair<std::size_t, std::int32_t>> headings;
    // Each heading is kept as (page, y). Pairs compare the page first, so a heading at (1, 50)
    // follows one at (0, 900) although its y is smaller; on one page y has to grow. Listings
    // printed over each other would give equal pairs and fail the strict comparison.
    for (std::size_t p = 0; p < printer.printer.pages.size(); ++p) {
        for (const auto& text : printer.printer.pages[p].texts) {
            if (SjisToUtf8(text.sjis).find("書式チェック") != std::string::npos) {
                headings.emplace_back(p, text.y);
            }
        }
    }
    ASSERT_EQ(headings.size(), 3u);
    EXPECT_LT(headings[0], headings[1]);
    EXPECT_LT(headings[1], headings[2]);
}

TEST_F(ResultSessionTest, CancelledPrinterDialogStopsTheRun) {
    AddFile("A.TXT", kDescription);
    Select({kTaskFormatCheck, kTaskPrintOnly});
    CountingPrintService printer;
    printer.cancel = true;
    session_.SetPrintService(&printer);
    session_.Start();
    EXPECT_TRUE(window_.finished.empty());
    EXPECT_FALSE(listing_.Printing());
}

TEST_F(ResultSessionTest, EmptyAndMissingWorkingFiles) {
    AddFile("EMPTY.TXT", {});
    AddFile("A.TXT", kDescription);
    Select({kTaskFormatCheck});
    session_.Start();
    ASSERT_FALSE(ui_.boxes.empty());
    EXPECT_NE(ui_.boxes[0].text.find("EMPTY.TXT"
                                     "はワープロ等で編集中である等の問題がありますので\r\n"
                                     "ワープロ等で閉じて再度実行してください。"),
              std::string::npos)
        << ui_.boxes[0].text;
    EXPECT_EQ(window_.finished, (std::vector<int>{2}));  // went on with the next file

    // The list is replaced without writing a file, so the name leads nowhere. `closed` is not
    // reset, so the 1 below also shows that the run before did not close the window.
    state_.run.fileNames = {"GONE.TXT"};
    ui_.boxes.clear();
    session_.Start();
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_NE(ui_.boxes[0].text.find("GONE.TXT"
                                     "はありませんので、メイン画面に戻ります"),
              std::string::npos);
    EXPECT_EQ(window_.closed, 1);  // back to the main window, as the message says
}

TEST_F(ResultSessionTest, EmptyConversionFallsBackToTheSourceText) {
    AddFile("A.JSW", kDescription);
    // The conversion counts as done but yields no bytes, so the session has to read A.JSW itself.
    testing::WriteBytes(dir_.File("A.$$$"), "");
    session_.SetInputConverter([this](const std::string&) {
        return WorkingText{dir_.File("A.$$$"), /*converted=*/true, /*html=*/false, {}, {}};
    });
    Select({kTaskFormatCheck});
    session_.Start();
    ASSERT_EQ(window_.finished.size(), 1u);
    EXPECT_NE(window_.listings[0].find("間違い"), std::string::npos);
    EXPECT_FALSE(session_.Result().convertedInput);

    // Now the source is empty as well, and nothing is left to fall back to. Boxes were not
    // cleared, so a single one also proves that the first run fell back without a message.
    testing::WriteBytes(dir_.File("A.JSW"), "");
    session_.Start();
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_NE(ui_.boxes[0].text.find("]は中身が一太郎形式のファイルではありません。"),
              std::string::npos);
    EXPECT_EQ(window_.finished.size(), 1u);
}

TEST_F(ResultSessionTest, HtmlOutputMarksBodyLines) {
    AddFile("P.HTM", {"x"});
    const std::string work = dir_.File("P.$$$");
    // The BR tag is expected on the line that opens the body and on the text line after it. The
    // line that both opens and closes a body gets none, and neither do the closing line and the
    // text behind it. Upper and lower case tags both count, and all other bytes, line ends
    // included, must come through unchanged.
    testing::WriteBytes(work,
                        "<HTML>\r\n<body>\r\n【書類名】\r\n<BODY></BODY>\r\n</body>\r\nend\r\n");
    session_.SetInputConverter([&](const std::string&) {
        return WorkingText{work, /*converted=*/true, /*html=*/true, {}, {}};
    });
    Select({kTaskHtmlOnly});
    session_.Start();
    EXPECT_EQ(testing::ReadBytes(dir_.File("P.H$M")),
              "<HTML>\r\n<body><BR>\r\n【書類名】<BR>\r\n<BODY></BODY>\r\n</body>\r\nend\r\n");
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].title, "ｷﾗﾝ");
    EXPECT_NE(ui_.boxes[0].text.find("HTMLファイルの番号振りを行い、HTMLファイルの\r\n[ "),
              std::string::npos);
}

TEST_F(ResultSessionTest, PrintOnlyWithASilentFormatCheckKeepsEveryFilesPages) {
    AddFile("A.TXT", kDescription);
    AddFile("B.TXT", kDescription);
    Select({kTaskNumeralCheck, kTaskPrintOnly});
    CountingPrintService printer;
    session_.SetPrintService(&printer);
    session_.Start();
    int printed = 0;
    for (const auto& page : printer.printer.pages) {
        for (const auto& text : page.texts) {
            EXPECT_EQ(SjisToUtf8(text.sjis).find("書式チェック"), std::string::npos);
            if (text.sjis == "task 1") ++printed;
        }
    }
    EXPECT_EQ(printed, 2);  // the second file's format check did not cancel the first's pages
    EXPECT_EQ(printer.printer.endedJobs, 1);
}

// The rewritten document's report: one listing row per line of its message.
TEST_F(ResultSessionTest, OutputReportListsOneRowPerLine) {
    struct Case {
        bool html;
        const char* source;
        const char* target;
        const char* head;
    };
    for (const Case& c : {Case{false, "S.JSW", "S.J$W", "番号振りを行い、テキストファイルの"},
                          Case{true, "P.HTM", "P.H$M", "番号振りを行い、HTMLテキストファイルの"}}) {
        // Both cases share one fixture, so the first file has to leave the list before the second
        // is added. The canvas is not cleared here, so the exact comparison below also requires
        // each run to start with an empty listing.
        state_.run.fileNames.clear();
        window_.listings.clear();
        AddFile(c.source, {"x"});
        const std::string work = dir_.File("W.$$$");
        testing::WriteSjisLines(work, kDescription);
        session_.SetInputConverter([&](const std::string&) {
            return WorkingText{work, /*converted=*/true, /*html=*/c.html, {}, {}};
        });
        // This function writes no line and only sets renumberDone. That is enough for the session
        // to write the target file and report it, so the listing consists of the report's three
        // rows.
        session_.SetTasks(
            RecordingTasks([](TaskContext& context) { context.result.renumberDone = true; }));
        Select({kTaskRenumber});
        session_.Start();
        ASSERT_EQ(window_.listings.size(), 1u);
        EXPECT_EQ(window_.listings[0],
                  std::string(c.head) + "\n[ " + dir_.File(c.target) + "]\nを生成しました。\n")
            << c.source;
        EXPECT_EQ(testing::ReadBytes(dir_.File(c.target)).empty(), false) << c.source;
        EXPECT_FALSE(session_.Result().outputWriteFailed);
    }
}

TEST_F(ResultSessionTest, UnwritableOutputIsReportedAndLeavesNoPartialFile) {
    AddFile("P.HTM", {"x"});
    const std::string work = dir_.File("P.$$$");
    testing::WriteSjisLines(work, {"<HTML>", "<BODY>", "</BODY>"});
    // A folder in the way blocks the write even for a user whom file permissions would not stop.
    std::filesystem::create_directory(dir_.File("P.H$M"));  // the name is taken by a folder
    session_.SetInputConverter([&](const std::string&) {
        return WorkingText{work, /*converted=*/true, /*html=*/true, {}, {}};
    });
    Select({kTaskHtmlOnly});
    session_.Start();
    EXPECT_TRUE(session_.Result().outputWriteFailed);
    // Said once: in the box, not again in the listing.
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_NE(ui_.boxes[0].text.find("を書き込めませんでした"), std::string::npos);
    for (const std::string& listing : window_.listings) {
        EXPECT_EQ(listing.find("を書き込めませんでした"), std::string::npos) << listing;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_.File("P.H$M.part")));
    EXPECT_TRUE(std::filesystem::is_directory(dir_.File("P.H$M")));
}

}  // namespace
}  // namespace kiran
