// kiran-cli run as a program: listings, exit status and bad input.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/unicode.h"
#include "support/cli_process.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

using CliResult = testing::CliRun;
using testing::RunCli;

// An argument for the shell of the one test that needs a pipe.
std::string Quoted(const std::string& arg) {
    // Inside single quotes the shell takes every character as it stands except the quote itself,
    // so a quote in the argument closes the string, adds an escaped quote and opens the string
    // again: a'b becomes 'a'\''b'.
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Each test gets its own fixture object and so its own pair of folders: one handed to the program
// as its home, one for documents the test writes. Settings that one test leaves in its home do not
// reach the next test.
class CliCheck : public ::testing::Test {
  protected:
    testing::TempDir home_;
    testing::TempDir docs_;
    // Runs within one test share home_, so a settings file written between two calls acts on the
    // later one.
    CliResult Run(const std::vector<std::string>& args) { return RunCli(args, home_.Path()); }
};

TEST_F(CliCheck, CleanSampleExitsZero) {
    const CliResult result =
        Run({"check", "--tasks", "format", testing::FixturePath("../../examples/umbrella.txt")});
    EXPECT_EQ(result.status, 0);
    // The whole output is compared, blank lines and the totals line included, so any added or lost
    // line in a clean listing fails here.
    EXPECT_EQ(result.out,
              "\n書式チェック - [ umbrella.txt ]\n\n【発明の名称】　折り畳み傘の骨組構造\n\n"
              "間違いはありません\n\n総数 ：  請求項:3 段落:8 図:2\n\n");
}

TEST_F(CliCheck, CurrentLayoutSampleChecksClean) {
    // No layout is named here, and the listing's own note must say that the current one was taken.
    // The last run forces the old rules on the same file, which turns the status from 0 to 1.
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

TEST_F(CliCheck, CleanPublicationsGiveNoNumeralFinding) {
    for (const char* name : {"real/jp2021041306a.txt", "real/jp2021044249a.txt"}) {
        EXPECT_EQ(Run({"check", "--tasks", "numerals", testing::FixturePath(name)}).status, 0)
            << name;
    }
}

TEST_F(CliCheck, NumeralConsistencyOptionSwitchesTheChecks) {
    // The first two runs must come before kiran.ini is written, since they show the default and
    // the switch without any setting in the way.
    const std::string spec = testing::FixturePath("numerals/current_layout.txt");
    const std::string unused = "は本文で使われていません";
    EXPECT_NE(Run({"check", "--tasks", "numerals", spec}).out.find(unused), std::string::npos);
    EXPECT_EQ(
        Run({"check", "--tasks", "numerals", "--no-numeral-consistency", spec}).out.find(unused),
        std::string::npos);
    // The option given on the command line wins over the settings file.
    testing::WriteSjisLines(home_.File("kiran.ini"), {"settings=000000000000", "numconsi=0"});
    // These are the arguments of the first run, which did report the unused numeral; only the
    // settings file has changed, so numconsi=0 alone must silence it.
    EXPECT_EQ(Run({"check", "--tasks", "numerals", spec}).out.find(unused), std::string::npos);
    EXPECT_NE(Run({"check", "--tasks", "numerals", "--numeral-consistency", spec}).out.find(unused),
              std::string::npos);
}

TEST_F(CliCheck, FaultySampleListsEveryFaultAndExitsOne) {
    const CliResult result = Run({"check", testing::FixturePath("format/faults.txt")});
    EXPECT_EQ(result.status, 1);
    // Compared byte for byte with the kept listing, so a changed message, order or line end means
    // that faults.expected has to be changed along with the program.
    EXPECT_EQ(result.out, testing::ReadBytes(testing::FixturePath("format/faults.expected")));
}

TEST_F(CliCheck, JsonHoldsFindingsAndErrorCount) {
    const CliResult result =
        Run({"check", "--format", "json", testing::FixturePath("format/faults.txt")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("\"errorCount\": 9"), std::string::npos) << result.out;
    // The search text fixes the order of the keys and the spacing between them as well as the
    // values, so reordering the JSON output breaks this test even where a parser would see no
    // difference.
    EXPECT_NE(result.out.find("{\"task\": \"format\", \"code\": \"format/claim-gap\", \"page\": 1, "
                              "\"line\": 6, \"kind\": \"請求項３\", "
                              "\"message\": \"請求項番号が連続していません\", \"counted\": true}"),
              std::string::npos);
}

TEST_F(CliCheck, UsageErrorsExitTwo) {
    // In turn: no command, no file, an unknown task, an unknown output format and an unknown
    // command. Status 2 keeps these apart from status 1, which the other tests expect for a
    // document with findings.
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
    // 7919 & 0xFF is 0xEF, an odd number, so 256 steps in a row give each byte value once: 0x00,
    // 0xEF, 0xDE and so on. The 4096 bytes hold each value 16 times, NUL included, and are the
    // same in each run of the test.
    for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 7919) & 0xFF));
    testing::WriteBytes(docs_.File("binary.bin"), binary);
    // Lead bytes with no trail byte, at line ends and at the end of the file.
    testing::WriteBytes(docs_.File("broken.txt"), "\x81\r\n\x82\x20\x83\r\n\xFC");
    // One line of 3 MB with no line end. It stays under the 4 MB limit that endless.txt passes, so
    // this file must still be checked and give a listing with status 1.
    testing::WriteBytes(docs_.File("huge.txt"), std::string(3 * 1024 * 1024, '\x82'));
    // A text without line ends: one line over 4 MB.
    const std::string endless = std::string(4 * 1024 * 1024 + 1, '\x82') + "\r\n";
    testing::WriteBytes(docs_.File("endless.txt"), endless);

    EXPECT_EQ(Run({"check", empty}).status, 2);  // nothing to check: a message, no listing
    // With --yes a renumbering would go ahead without waiting for an answer, so the comparison of
    // the file's bytes below would show a rewrite if the refusal came too late.
    const CliResult binaryRun =
        Run({"check", "--tasks", "format,renumber", "--yes", docs_.File("binary.bin")});
    EXPECT_EQ(binaryRun.status, 2);
    EXPECT_EQ(binaryRun.out, "");
    EXPECT_EQ(testing::ReadBytes(docs_.File("binary.bin")), binary);  // never rewritten
    // Refused without a renumbering question first.
    EXPECT_EQ(binaryRun.err.find("番号振りを行いますか"), std::string::npos) << binaryRun.err;
    // The over-long line must stop all three tasks before the renumbering question is put. The
    // message goes to standard error, and the file must keep its bytes although --yes was given.
    const CliResult endlessRun =
        Run({"check", "--tasks", "format,numerals,renumber", "--yes", docs_.File("endless.txt")});
    EXPECT_EQ(endlessRun.status, 2);
    EXPECT_NE(endlessRun.err.find("には４ＭＢを超える長さの行がありますので、処理しません"),
              std::string::npos)
        << endlessRun.err;
    EXPECT_EQ(endlessRun.err.find("番号振りを行いますか"), std::string::npos) << endlessRun.err;
    EXPECT_EQ(testing::ReadBytes(docs_.File("endless.txt")), endless);
    // Damaged Shift-JIS is a matter for the listing and not a refusal: the first line is reported
    // as not being the document name tag, and the status is 1 instead of 2.
    for (const char* name : {"broken.txt", "huge.txt"}) {
        const CliResult result = Run({"check", docs_.File(name)});
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_NE(result.out.find("１行目が【書類名】ではありません"), std::string::npos) << name;
    }
    // The missing file is named first on purpose, since a run that stopped there would never list
    // faults.txt. The status is 2 although faults.txt alone gives 1, so the worse outcome decides
    // for the whole run.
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
    // The party files belong in the home folder, not beside the specification. They are copied in
    // because each test starts with a home of its own.
    for (const char* party : {"kiran-g.txt", "kiran-b.txt"}) {
        testing::WriteBytes(
            home.File(party),
            testing::ReadBytes(testing::FixturePath(std::string("application/") + party)));
    }
    // The name of the form follows from that of the specification: the M that ends the stem gives
    // way to G, so ABC123M.TXT leads to ABC123G.TXT.
    const std::string spec = docs.File("ABC123M.TXT");
    testing::WriteBytes(spec, testing::ReadBytes(testing::FixturePath("application/ABC123M.TXT")));
    const CliResult first = RunCli({"generate", "application", spec, "--yes"}, home.Path());
    EXPECT_EQ(first.status, 0);
    const std::string form = testing::ReadBytes(docs.File("ABC123G.TXT"));
    EXPECT_FALSE(form.empty());

    // The same command without --yes: the form exists by now, so it is checked instead of written,
    // and its bytes must equal those saved after the first run.
    const CliResult second = RunCli({"generate", "application", spec}, home.Path());
    EXPECT_EQ(second.status, 1);  // the new form's empty headings
    EXPECT_NE(second.out.find("願書チェック"), std::string::npos) << second.out;
    EXPECT_EQ(testing::ReadBytes(docs.File("ABC123G.TXT")), form);  // never overwritten

    // A name that does not fit the pattern, and No to the question: nothing is written.
    const std::string odd = docs.File("XYZ.TXT");
    // A copy of the specification that worked above, so nothing but its name can lead to the
    // question. XYZ has no closing M to replace, and a form made from it regardless would be
    // XYZG.TXT.
    testing::WriteBytes(odd, testing::ReadBytes(spec));
    EXPECT_EQ(RunCli({"generate", "application", odd, "--no"}, home.Path()).status, 2);
    EXPECT_FALSE(std::filesystem::exists(docs.File("XYZG.TXT")));

    // A specification whose name starts with a hyphen, after "--": the whole stem is kept.
    const std::string hyphen = docs.File("-P2026-0123M.TXT");
    testing::WriteBytes(hyphen, testing::ReadBytes(spec));
    EXPECT_EQ(RunCli({"generate", "application", "--yes", "--", hyphen}, home.Path()).status, 0);
    // The form is stored as Shift-JIS and is converted before the search. The stem without its
    // closing M appears in full-width characters, so -P2026-0123M gives －Ｐ２０２６－０１２３ with the
    // leading hyphen kept.
    EXPECT_NE(SjisToUtf8(testing::ReadBytes(docs.File("-P2026-0123G.TXT")))
                  .find("【整理番号】　　　　　－Ｐ２０２６－０１２３\r\n"),
              std::string::npos);

    // An unknown kind of form and a specification that does not exist are both refused with status
    // 2.
    EXPECT_EQ(RunCli({"generate", "letter", spec}, home.Path()).status, 2);
    EXPECT_EQ(RunCli({"generate", "application", docs.File("none.txt")}, home.Path()).status, 2);
}

}  // namespace
}  // namespace kiran

namespace kiran {
namespace {

// Lists the working texts left in a folder, known by a dot fourth from the end with a dollar sign
// right after it. A.$AB counts; the HTML copy's ending .H$M does not, because its dollar sign
// comes one place later.
std::vector<std::string> Leftovers(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The length test comes first because the two index expressions would wrap round on a
        // shorter name.
        if (name.size() > 4 && name[name.size() - 4] == '.' && name[name.size() - 3] == '$')
            names.push_back(name);
    }
    return names;
}

// The paragraph numbers jump from ０００１ to ０００３, so renumbering has something to change in this
// document.
const std::vector<std::string> kHtmlSpec = {"<HTML>",
                                            "<BODY>",
                                            "<P>【書類名】明細書</P>",
                                            "<P>【発明の名称】傘</P>",
                                            "<P>【技術分野】</P>",
                                            "<P>【０００１】</P>",
                                            "<P>　傘。</P>",
                                            "<P>【０００３】</P>",
                                            "<P>　骨。</P>",
                                            "<P>【書類名】特許請求の範囲</P>",
                                            "<P>【請求項１】</P>",
                                            "<P>　傘。</P>",
                                            "</BODY>",
                                            "</HTML>"};

TEST(CliHtml, HtmlOnlyAndRenumberWriteTheHtmlCopy) {
    testing::TempDir home;
    testing::TempDir docs;
    const std::string spec = docs.File("仕様 書.HTM");
    testing::WriteSjisLines(spec, kHtmlSpec);
    const std::string copy = docs.File("仕様 書.H$M");
    for (const char* tasks : {"--html-only", "--tasks=renumber"}) {
        // Removed before each pass, so the second pass cannot succeed on the copy that the first
        // one made. On the first pass there is nothing to remove, which is no error.
        std::filesystem::remove(copy);
        const CliResult result = RunCli({"check", tasks, spec}, home.Path());
        EXPECT_EQ(result.out.find('\r'), std::string::npos) << tasks;
        EXPECT_NE(result.out.find("\n[ " + copy + "]\nを生成しました。\n"), std::string::npos)
            << result.out;
        // No line of kHtmlSpec contains <BR>, so finding it shows that the copy was written by the
        // program and is not the input under another name.
        EXPECT_NE(testing::ReadBytes(copy).find("<BR>"), std::string::npos) << tasks;
        EXPECT_TRUE(Leftovers(home.Path()).empty()) << tasks;
    }
    // The output name taken by a folder: reported, exit status 2.
    std::filesystem::remove(copy);
    // A folder of that name cannot be opened as an output file, whatever rights the user has.
    std::filesystem::create_directory(copy);
    EXPECT_EQ(RunCli({"check", "--html-only", spec}, home.Path()).status, 2);
}

TEST(CliHtml, ClosedOutputPipeStillRemovesTheWorkingTexts) {
    testing::TempDir home;
    testing::TempDir docs;
    std::vector<std::string> lines = {"<HTML>", "<BODY>", "<P>【書類名】明細書</P>"};
    for (int i = 0; i < 3000; ++i) lines.push_back("<P>⑩</P>");  // a long listing
    lines.insert(lines.end(), {"</BODY>", "</HTML>"});
    std::string command =
        "KIRAN_HOME=" + Quoted(home.Path()) + " timeout 120 " + Quoted(KIRAN_CLI_PATH) + " check";
    testing::WriteSjisLines(docs.File("A.HTM"), lines);
    // Far more listing than a pipe holds; the same file again and again.
    for (int i = 0; i < 60; ++i) command += " " + Quoted(docs.File("A.HTM"));
    // PIPESTATUS belongs to bash, hence the explicit bash -c below. Its first element is the
    // status of the program's side of the pipe; without it the shell would hand back the status of
    // head, which succeeds either way.
    command += " 2>/dev/null | head -1 >/dev/null; exit ${PIPESTATUS[0]}";
    // The finished command is quoted a second time as one argument for bash, so the quotes already
    // inside it are escaped again and come back unchanged.
    const int status = std::system(("bash -c " + Quoted(command)).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // A run stopped by timeout would show as 124 and one killed by SIGPIPE as 141, so 2 means that
    // the program noticed the failed write and ended by itself, with the chance to remove its
    // files.
    EXPECT_EQ(WEXITSTATUS(status), 2);  // neither killed by the pipe nor stopped by timeout
    EXPECT_TRUE(Leftovers(home.Path()).empty());
}

TEST(CliRefusals, UnusableSpecificationOrHomeExitsTwo) {
    testing::TempDir home;
    testing::TempDir docs;
    testing::WriteBytes(docs.File("EMPTYM.TXT"), "");
    // The length has to be given because the text holds NUL bytes. Built from the literal alone,
    // the string would end after the first two bytes, which are an ordinary Shift-JIS character.
    testing::WriteBytes(docs.File("BINM.TXT"), std::string("\x82\xa0\0\0binary", 10));
    for (const char* name : {"EMPTYM.TXT", "BINM.TXT"}) {
        EXPECT_EQ(RunCli({"generate", "abstract", docs.File(name)}, home.Path()).status, 2) << name;
    }
    EXPECT_TRUE(Leftovers(docs.Path()).empty());
    // For an abstract the M of the stem gives way to Y. A refused specification must leave neither
    // that output nor a working text behind.
    EXPECT_FALSE(std::filesystem::exists(docs.File("EMPTYY.TXT")));
    EXPECT_FALSE(std::filesystem::exists(docs.File("BINY.TXT")));

    testing::WriteBytes(docs.File("plain"), "x");  // a file where the data folder should be
    // The folder plain/home cannot be created below a regular file. The usable home that RunCli
    // also passes must not be taken instead, since the run would then list faults.txt and end with
    // status 1.
    const CliResult result = RunCli(
        {"check", "--home", docs.File("plain/home"), testing::FixturePath("format/faults.txt")},
        home.Path());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
}

// The format check run for the title and claim count shows nothing, also when
// the file holds an abstract of its own whose final check ends that run.
TEST(CliGenerate, AbstractOfAnOldLayoutFileShowsOnlyTheGeneration) {
    testing::TempDir home;
    testing::TempDir docs;
    testing::WriteSjisLines(
        docs.File("ABSM.TXT"),
        {"【書類名】明細書", "【発明の名称】傘", "【特許請求の範囲】", "【請求項１】", "　傘。",
         "【発明の詳細な説明】", "【発明の属する技術分野】", "【０００１】", "　傘である。",
         "【発明が解決しようとする課題】", "【０００２】", "　骨が折れる。",
         "【課題を解決するための手段】", "【０００３】", "　骨を太くする。", "【書類名】要約書",
         "【要約】", "【課題】傘。"});
    const CliResult result =
        RunCli({"generate", "abstract", "--yes", docs.File("ABSM.TXT")}, home.Path());
    EXPECT_EQ(result.status, 0) << result.out;
    // The two streams are looked at apart: the heading of a format check must not be in the
    // listing, while the message about the generated file is expected on standard error.
    EXPECT_EQ(result.out.find("書式チェック"), std::string::npos) << result.out;
    EXPECT_NE(result.err.find("を生成しました"), std::string::npos) << result.err;
}

// The old layout leaves the antecedent check out unless it is asked for; today's
// layout has it unless it is switched off.
TEST_F(CliCheck, AntecedentsFollowTheLayoutUnlessAsked) {
    const std::string oldLayout = testing::FixturePath("claims/umbrella_claims.txt");
    const std::string current = testing::FixturePath("claims/container_current.txt");
    const std::string finding = "に先行する記載がありません";
    // Each document runs once bare and once with the flag that turns its default round, so both
    // the default of the layout and the override are fixed.
    struct Case {
        std::vector<std::string> flags;
        std::string file;
        bool found;
    } cases[] = {{{}, oldLayout, false},
                 {{"--antecedents"}, oldLayout, true},
                 {{}, current, true},
                 {{"--no-antecedents"}, current, false}};
    for (const Case& c : cases) {
        std::vector<std::string> args{"check", "--tasks", "claims"};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        args.push_back(c.file);
        const CliResult result = Run(args);
        EXPECT_EQ(result.out.find(finding) != std::string::npos, c.found) << c.file;
        // The status is 1 in all four cases, so it says nothing about the antecedent check; only
        // the search for the message does.
        EXPECT_EQ(result.status, 1) << c.file;  // dependency findings in both documents
    }
}

TEST(CliRenumber, EveryFileGetsTheTasksAsked) {
    testing::TempDir home;
    testing::TempDir docs;
    // A Word-route document too large for renumbering comes first.
    std::string rtf = "{\\rtf1\\ansi\n";
    // Counting from 10000 gives each line a different number of the same width, 10000 to 12999.
    for (int i = 0; i < 3000; ++i) rtf += "line " + std::to_string(10000 + i) + " of a text\\par\n";
    testing::WriteBytes(docs.File("big.rtf"), rtf + "}\n");
    testing::WriteBytes(docs.File("GAPS.TXT"),
                        testing::ReadBytes(testing::FixturePath("renumber/gaps.txt")));
    // If the refusal of the first file dropped the renumbering task for the rest of the run,
    // GAPS.TXT would keep its old numbers. Only that file is compared afterwards.
    RunCli({"check", "--tasks", "renumber", "--yes", docs.File("big.rtf"), docs.File("GAPS.TXT")},
           home.Path());
    EXPECT_EQ(testing::ReadBytes(docs.File("GAPS.TXT")),
              testing::ReadBytes(testing::FixturePath("renumber/gaps.expected.txt")));
    EXPECT_TRUE(Leftovers(home.Path()).empty());
}

TEST(CliRenumber, RefusedRenumberingIsAnErrorInStatusAndJson) {
    testing::TempDir home;
    testing::TempDir docs;
    testing::TempDir outside;
    // This text does need renumbering, as the test above shows, so unchanged bytes at the end mean
    // that the program refused and not that it had nothing to do.
    const std::string gaps = testing::ReadBytes(testing::FixturePath("renumber/gaps.txt"));
    testing::WriteBytes(outside.File("REAL.TXT"), gaps);
    std::filesystem::create_symlink(outside.File("REAL.TXT"), docs.File("LINK.TXT"));
    testing::WriteBytes(docs.File("HELD.TXT"), gaps);
    // A lock taken with flock belongs to this open descriptor, and reading rights are enough to
    // take it. It has to stay open until RunCli returns, since closing it releases the lock.
    const int held = ::open(docs.File("HELD.TXT").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);  // another run is rewriting it
    const CliResult result = RunCli({"check", "--tasks", "renumber", "--yes", "--format", "json",
                                     docs.File("LINK.TXT"), docs.File("HELD.TXT")},
                                    home.Path());
    ::close(held);
    EXPECT_EQ(result.status, 1);
    // The search runs on from the end of the message to the counted key, so the refusal must be
    // present and must also count as an error.
    EXPECT_NE(result.out.find("はシンボリックリンクですので、番号振りを中止します\", "
                              "\"counted\": true"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("は他で番号振り中ですので、番号振りを中止します\", "
                              "\"counted\": true"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(testing::ReadBytes(outside.File("REAL.TXT")), gaps);
    EXPECT_EQ(testing::ReadBytes(docs.File("HELD.TXT")), gaps);
    EXPECT_TRUE(std::filesystem::is_symlink(docs.File("LINK.TXT")));
    // The link and the held file only: a refused renumbering may leave no backup or working file
    // in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(docs.Path()), {}), 2);
}

TEST(CliJson, NameInAnotherEncodingStaysValidJson) {
    testing::TempDir home;
    testing::TempDir docs;
    // None of these four bytes forms valid UTF-8: the first three can only continue a character,
    // and 0xD7 opens one that the dot breaks off. Each becomes one U+FFFD, which is why four
    // escapes are expected below.
    const std::string name = docs.File("\x96\xbe\x8d\xd7.txt");  // 明細 in Shift-JIS bytes
    testing::WriteBytes(name, testing::ReadBytes(testing::FixturePath("format/faults.txt")));
    const CliResult result = RunCli({"check", "--format", "json", name}, home.Path());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("/\\ufffd\\ufffd\\ufffd\\ufffd.txt\""), std::string::npos)
        << result.out;
}

}  // namespace
}  // namespace kiran
