/*
 * Runs the report over three documents in a temporary folder and checks what it collects, then
 * saves the same run as an HTML page. Both steps take the program state as input, and the test
 * compares documents, working text and file index afterwards to show that the report only reads
 * them.
 */
#include "session/report_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/sjis_files.h"

namespace kiran {
namespace {

using testing::FixturePath;
using testing::ReadBytes;
using testing::WriteBytes;

TEST(ReportRun, ChecksEveryFileAgainWithoutRewritingAnything) {
    testing::TempDir data;
    testing::TempDir docs;
    const std::string gaps = ReadBytes(FixturePath("renumber/gaps.txt"));
    WriteBytes(docs.File("umbrella.txt"), ReadBytes(FixturePath("../../examples/umbrella.txt")));
    WriteBytes(docs.File("outside.txt"), ReadBytes(FixturePath("unicode/umbrella-outside.txt")));
    WriteBytes(docs.File("gaps.txt"), gaps);
    // Placed in the data folder before the run, so a report that renumbered through this working
    // file would overwrite the text and fail the comparison below.
    WriteBytes(data.File("gaps.$$$"), "the run's own working text");
    ProgramState state;
    state.dataFolder = data.Path();
    state.run.fileDir = docs.Path();
    state.run.fileNames = {"umbrella.txt", "outside.txt", "gaps.txt"};
    // Starts at the last file rather than 0, so that a loop which resets or moves the shared index
    // shows up.
    state.run.fileIndex = 2;
    for (TaskIndex task : {kTaskFormatCheck, kTaskRenumber, kTaskClaims})
        state.run.taskFlags[task] = 1;

    const std::vector<listing::FileReport> reports = CheckFilesForReport(state);
    // Stops the test here on a wrong count, as the lines below index the vector up to 2.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].path, docs.File("umbrella.txt"));
    EXPECT_NE(reports[0].diagramSvg.find("<line"), std::string::npos);
    EXPECT_NE(reports[0].coloredListing.find("\x1b[38;2;"), std::string::npos);
    // The rows below the diagram follow it.
    EXPECT_NE(reports[0].coloredAfterDiagram.find("従属しています"), std::string::npos);
    EXPECT_EQ(reports[1].findings.back().task, "conversion");
    EXPECT_TRUE(reports[2].error.empty());
    // Renumbering left out: the document and the run's working text are as they were.
    EXPECT_EQ(ReadBytes(docs.File("gaps.txt")), gaps);
    EXPECT_FALSE(std::filesystem::exists(docs.File("gaps.t$t")));
    EXPECT_EQ(ReadBytes(data.File("gaps.$$$")), "the run's own working text");
    EXPECT_EQ(state.run.fileIndex, 2);

    const std::string page = docs.File("run.html");
    ASSERT_TRUE(SaveRunAsHtml(state, page));
    const std::string html = ReadBytes(page);
    for (const char* name : {"umbrella.txt", "outside.txt", "gaps.txt"})
        EXPECT_NE(html.find(docs.File(name)), std::string::npos) << name;
    // The target folder does not exist, so the save must report failure by its return value.
    EXPECT_FALSE(SaveRunAsHtml(state, docs.File("no-such-folder/run.html")));
}

}  // namespace
}  // namespace kiran
