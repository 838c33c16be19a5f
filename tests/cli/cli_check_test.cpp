// kiran-cli run as a program: listings, exit status and bad input.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/sjis_files.h"

namespace kiran {
namespace {

struct CliResult {
    int status = -1;
    std::string out;
};

std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

CliResult RunCli(const std::vector<std::string>& args, const std::string& home) {
    std::string command = Quoted(KIRAN_CLI_PATH);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " 2>/dev/null";
    const std::string env = "KIRAN_HOME=" + Quoted(home) + " ";
    CliResult result;
    FILE* pipe = ::popen((env + command).c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer;
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.out.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class CliCheck : public ::testing::Test {
  protected:
    testing::TempDir home_;
    testing::TempDir docs_;
    CliResult Run(const std::vector<std::string>& args) { return RunCli(args, home_.Path()); }
};

TEST_F(CliCheck, CleanSampleExitsZero) {
    const CliResult result =
        Run({"check", "--tasks", "format", testing::FixturePath("../../examples/umbrella.txt")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "\n書式チェック - [ umbrella.txt ]\n\n【発明の名称】　折り畳み傘の骨組構造\n\n"
              "間違いはありません\n\n総数 ：  請求項:3 段落:8 図:2\n\n");
}

TEST_F(CliCheck, CurrentLayoutSampleChecksClean) {
    const CliResult result = Run({"check", "--tasks", "format,numerals",
                                  testing::FixturePath("../../examples/current-layout.txt")});
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_NE(result.out.find("（現行様式で検査します）"), std::string::npos);
    EXPECT_NE(result.out.find("間違いはありません"), std::string::npos);
    // The same file under the old rules is full of findings.
    EXPECT_EQ(
        Run({"check", "--layout", "old", testing::FixturePath("../../examples/current-layout.txt")})
            .status,
        1);
}

TEST_F(CliCheck, FaultySampleListsEveryFaultAndExitsOne) {
    const CliResult result = Run({"check", testing::FixturePath("format/faults.txt")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, testing::ReadBytes(testing::FixturePath("format/faults.expected")));
}

TEST_F(CliCheck, JsonHoldsFindingsAndErrorCount) {
    const CliResult result =
        Run({"check", "--format", "json", testing::FixturePath("format/faults.txt")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("\"errorCount\": 9"), std::string::npos) << result.out;
    EXPECT_NE(
        result.out.find("{\"task\": \"format\", \"page\": 1, \"line\": 6, \"kind\": \"請求項３\", "
                        "\"message\": \"請求項番号が連続していません\", \"counted\": true}"),
        std::string::npos);
}

TEST_F(CliCheck, UsageErrorsExitTwo) {
    EXPECT_EQ(Run({}).status, 2);
    EXPECT_EQ(Run({"check"}).status, 2);
    EXPECT_EQ(Run({"check", "--tasks", "spelling", "x.txt"}).status, 2);
    EXPECT_EQ(Run({"check", "--format", "xml", "x.txt"}).status, 2);
    EXPECT_EQ(Run({"frobnicate"}).status, 2);
}

TEST_F(CliCheck, BadInputGivesAListingOrAMessage) {
    const std::string empty = docs_.File("empty.txt");
    testing::WriteBytes(empty, "");
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 7919) & 0xFF));
    testing::WriteBytes(docs_.File("binary.bin"), binary);
    // Lead bytes with no trail byte, at line ends and at the end of the file.
    testing::WriteBytes(docs_.File("broken.txt"), "\x81\r\n\x82\x20\x83\r\n\xFC");
    testing::WriteBytes(docs_.File("huge.txt"), std::string(5 * 1024 * 1024, '\x82'));

    EXPECT_EQ(Run({"check", empty}).status, 2);  // nothing to check: a message, no listing
    const CliResult binaryRun =
        Run({"check", "--tasks", "format,renumber", "--yes", docs_.File("binary.bin")});
    EXPECT_EQ(binaryRun.status, 2);
    EXPECT_EQ(binaryRun.out, "");
    EXPECT_EQ(testing::ReadBytes(docs_.File("binary.bin")), binary);  // never rewritten
    for (const char* name : {"broken.txt", "huge.txt"}) {
        const CliResult result = Run({"check", docs_.File(name)});
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_NE(result.out.find("１行目が【書類名】ではありません"), std::string::npos) << name;
    }
    const CliResult missing =
        Run({"check", docs_.File("missing.txt"), testing::FixturePath("format/faults.txt")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.out.find("faults.txt"), std::string::npos);  // the run went on
}

}  // namespace
}  // namespace kiran

namespace kiran {
namespace {

TEST(CliGenerate, WritesTheFormThenChecksIt) {
    testing::TempDir home;
    testing::TempDir docs;
    for (const char* party : {"kiran-g.txt", "kiran-b.txt"}) {
        testing::WriteBytes(
            home.File(party),
            testing::ReadBytes(testing::FixturePath(std::string("application/") + party)));
    }
    const std::string spec = docs.File("ABC123M.TXT");
    testing::WriteBytes(spec, testing::ReadBytes(testing::FixturePath("application/ABC123M.TXT")));
    const CliResult first = RunCli({"generate", "application", spec, "--yes"}, home.Path());
    EXPECT_EQ(first.status, 0);
    const std::string form = testing::ReadBytes(docs.File("ABC123G.TXT"));
    EXPECT_FALSE(form.empty());

    const CliResult second = RunCli({"generate", "application", spec}, home.Path());
    EXPECT_EQ(second.status, 1);  // the new form's empty headings
    EXPECT_NE(second.out.find("願書チェック"), std::string::npos) << second.out;
    EXPECT_EQ(testing::ReadBytes(docs.File("ABC123G.TXT")), form);  // never overwritten

    // A name that does not fit the pattern, and No to the question: nothing is written.
    const std::string odd = docs.File("XYZ.TXT");
    testing::WriteBytes(odd, testing::ReadBytes(spec));
    EXPECT_EQ(RunCli({"generate", "application", odd, "--no"}, home.Path()).status, 2);
    EXPECT_FALSE(std::filesystem::exists(docs.File("XYZG.TXT")));

    EXPECT_EQ(RunCli({"generate", "letter", spec}, home.Path()).status, 2);
    EXPECT_EQ(RunCli({"generate", "application", docs.File("none.txt")}, home.Path()).status, 2);
}

}  // namespace
}  // namespace kiran
