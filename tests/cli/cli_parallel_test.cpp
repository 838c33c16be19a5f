// kiran-cli check -j: files checked side by side give the run of one file
// after the other, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/cli_process.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

// What a run leaves behind, in a form that two runs can be compared by: status, both output
// streams and the bytes of the files.
struct RunResult {
    testing::CliRun cli;
    std::map<std::string, std::string> files;  // every file of the folder afterwards
};

// Copies the fixtures into `folder` afresh and checks them with `jobs`.
RunResult CheckCopies(const testing::TempDir& folder, const std::string& format,
                      const std::string& jobs) {
    // Both runs use the same paths, because these appear in the output and are the keys of the
    // file map. Removing the folder takes away the renumbered texts and other files of the run
    // before, so each run starts from the same documents.
    std::filesystem::remove_all(folder.File("docs"));
    std::filesystem::create_directories(folder.File("docs/other"));
    const std::vector<std::pair<std::string, std::string>> copies = {
        {"renumber/gaps.txt", "gaps.txt"},
        {"numerals/list_and_names.txt", "names.txt"},
        {"unicode/umbrella-utf8.txt", "umbrella.txt"},
        {"unicode/umbrella-utf16le.txt", "other/UMBRELLA.TXT"},  // its working text's name too
        {"format/faults.txt", "faults.txt"},
        {"real/jp2021044249a.txt", "real.txt"},
    };
    std::vector<std::string> args = {"check",         "--tasks", "format,numerals,renumber,claims",
                                     "--new-numbers", "--yes",   "--format",
                                     format,          "-j",      jobs};
    for (const auto& [fixture, name] : copies) {
        testing::WriteBytes(folder.File("docs/" + name),
                            testing::ReadBytes(testing::FixturePath(fixture)));
        args.push_back(folder.File("docs/" + name));
    }
    // The same document again: it is renumbered already when its turn comes.
    args.push_back(folder.File("docs/gaps.txt"));
    // A file that does not exist, between files that do: its message must keep its place and the
    // file after it must still be checked.
    args.push_back(folder.File("docs/missing.txt"));
    args.push_back(folder.File("docs/names.txt"));
    RunResult result;
    result.cli = testing::RunCli(args, folder.File("home"));
    // Walks the home folder as well as the documents, so a working text left behind there would
    // show up in the comparison. The ini file is kept out of it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        if (entry.is_regular_file() && entry.path().filename() != "kiran.ini") {
            result.files[entry.path().string()] = testing::ReadBytes(entry.path().string());
        }
    }
    return result;
}

TEST(CliParallel, SideBySideGivesTheOutputMessagesAndFilesOfOneAtATime) {
    testing::TempDir folder;
    std::filesystem::create_directories(folder.File("home"));
    for (const std::string format : {"text", "json", "sarif", "html"}) {
        // The run with one job is the reference. Both runs finish before anything is compared, and
        // each collects its files before the next one clears the folder.
        const RunResult one = CheckCopies(folder, format, "1");
        const RunResult four = CheckCopies(folder, format, "4");
        // Checked on the reference as well, since two runs failing alike would otherwise pass.
        EXPECT_EQ(one.cli.status, 2) << format;  // the missing file
        EXPECT_EQ(four.cli.status, one.cli.status) << format;
        EXPECT_EQ(four.cli.out, one.cli.out) << format;
        EXPECT_EQ(four.cli.err, one.cli.err) << format;
        EXPECT_EQ(four.files, one.files) << format;
        EXPECT_NE(one.cli.err.find("missing.txt: no such file"), std::string::npos);
    }
}

TEST(CliParallel, JobCountMustBeANumber) {
    testing::TempDir home;
    const std::string spec = testing::FixturePath("numerals/clean.txt");
    for (const std::string bad : {"0", "x", "2x", "-1"}) {
        EXPECT_EQ(testing::RunCli({"check", "-j", bad, spec, spec}, home.Path()).status, 2) << bad;
    }
    // Three jobs for two files are accepted: the number is an upper bound and need not match the
    // files. The same file given twice must also get through.
    EXPECT_EQ(
        testing::RunCli({"check", "--tasks", "numerals", "-j3", spec, spec}, home.Path()).status,
        0);
    EXPECT_EQ(testing::RunCli({"check", "--tasks", "numerals", "--jobs=2", spec, spec}, home.Path())
                  .status,
              0);
}

}  // namespace
}  // namespace kiran
