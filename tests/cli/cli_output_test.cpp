// kiran-cli with UTF-8 and UTF-16 documents and its SARIF, CSV and HTML outputs,
// each read back by the standard tool for it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/unicode.h"
#include "support/cli_process.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

using testing::FixturePath;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Makes one shell word of an argument. A single quote cannot be escaped inside single quotes, so
// it closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct Outcome {
    // Stays -1 when the command could not be started, which no exit status can equal.
    int status = -1;
    std::string out;
};

// Runs a command line through the shell and collects its standard output. Error output is in the
// result only when the command itself redirects it with 2>&1. The pipe is read to its end before
// pclose waits, since a child with more output than the pipe holds would otherwise block.
Outcome Shell(const std::string& command) {
    Outcome result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer;
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.out.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    // WEXITSTATUS means something only after a normal exit, so a command ended by a signal gives
    // -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Gives each test two fresh folders: home_ is handed to the program as its home, docs_ holds the
// documents and saved reports. googletest builds a new fixture object for each test, so no file
// carries over from one to the next.
class CliOutput : public ::testing::Test {
  protected:
    Outcome Cli(const std::vector<std::string>& args) {
        const testing::CliRun run = testing::RunCli(args, home_.Path());
        return {run.status, run.out};
    }
    // A copy under the given name, so that listings name the same file.
    std::string Copy(const std::string& fixture, const std::string& folder) {
        std::filesystem::create_directories(docs_.File(folder));
        const std::string path = docs_.File(folder + "/umbrella.txt");
        WriteBytes(path, ReadBytes(FixturePath(fixture)));
        return path;
    }
    std::string Save(const std::string& name, const std::string& text) {
        const std::string path = docs_.File(name);
        WriteBytes(path, text);
        return path;
    }
    // Python exits with 0 only if the import works. The name goes into the quoted script as it is,
    // so it must be a plain module name.
    static bool PythonHas(const char* module) {
        return Shell(std::string("/usr/bin/python3 -c 'import ") + module + "' 2>/dev/null")
                   .status == 0;
    }
    // Quoted already: callers put it into the command line as it stands.
    static std::string Checker() { return Quoted(FixturePath("../tools/report_check.py")); }

    TempDir home_;
    TempDir docs_;
};

const char* const kNote = "  1頁18行目:『〓』(U+20BB7) は Shift-JIS に変換できません\n";

TEST_F(CliOutput, UnicodeDocumentsGiveTheShiftJisListing) {
    const std::vector<std::string> tasks{"check", "--tasks", "format,numerals,claims"};
    // Works on a copy of the task list, so that each run differs in its path alone.
    auto listing = [&](const std::string& path) {
        std::vector<std::string> args = tasks;
        args.push_back(path);
        return Cli(args);
    };
    // The Shift-JIS run is the reference for the others. It must not be empty, or programs that
    // print nothing would compare as equal.
    const Outcome sjis = listing(Copy("../../examples/umbrella.txt", "sjis"));
    ASSERT_FALSE(sjis.out.empty());
    for (const char* form : {"utf8", "utf8-bom", "utf16le", "utf16be"}) {
        SCOPED_TRACE(form);
        // Each form gets a folder of its own, so all the copies can be called umbrella.txt.
        const Outcome run = listing(Copy(std::string("unicode/umbrella-") + form + ".txt", form));
        EXPECT_EQ(run.status, sjis.status);
        EXPECT_EQ(run.out, sjis.out);
    }
    // A character outside Windows-31J adds its note at the end, and the note is a finding.
    const Outcome outside = listing(Copy("unicode/umbrella-outside.txt", "outside"));
    EXPECT_EQ(outside.out, sjis.out + "\n" + kNote);
    EXPECT_EQ(outside.status, 1);
    // Read as Shift-JIS on request, the same file is the garbage it then is.
    std::vector<std::string> asSjis = tasks;
    // Uses the copy which the loop above made in the folder "utf8".
    asSjis.insert(asSjis.end(), {"--encoding", "sjis", docs_.File("utf8/umbrella.txt")});
    EXPECT_NE(Cli(asSjis).out.find("１行目が【書類名】ではありません"), std::string::npos);
    // An encoding name that is not known ends with status 2, not with a listing.
    EXPECT_EQ(Cli({"check", "--encoding", "latin1", docs_.File("utf8/umbrella.txt")}).status, 2);
}

TEST_F(CliOutput, RenumberedUtf8DocumentChangesOnlyItsParagraphNumbers) {
    const std::string original = ReadBytes(FixturePath("unicode/gaps-utf8-lf.txt"));
    const std::string path = Save("gaps.txt", original);
    const Outcome run = Cli({"check", "--tasks", "renumber", "--yes", path});
    EXPECT_EQ(run.status, 1);
    // The expected text is kept as Shift-JIS with CRLF, while the document is UTF-8 with LF. It is
    // converted first, then its line ends are shortened until no CRLF is left.
    std::string expected = SjisToUtf8(ReadBytes(FixturePath("renumber/gaps.expected.txt")));
    for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;)
        expected.replace(at, 2, "\n");
    const std::string plain = "第一の段落。";
    // The document has other characters in this paragraph than the Shift-JIS fixture. 𠮷 has no
    // Shift-JIS form and 〓 is what the listing shows in place of such a character, so both come
    // back right only if the write-back takes the original characters. If the plain paragraph is
    // not found, replace throws and the test fails.
    expected.replace(expected.find(plain), plain.size(), "第一の段落𠮷〜−〓。");
    EXPECT_EQ(ReadBytes(path), expected);
    // The backup beside the document holds the bytes from before the renumbering.
    EXPECT_EQ(ReadBytes(docs_.File("gaps.t$t")), original);
}

// A UTF-8 document with bytes that are no character is not renumbered (they
// would be lost in the write-back): it stays byte for byte, and the listing
// says what was found instead of naming a U+FFFD the file does not hold.
TEST_F(CliOutput, RenumberingRefusesADocumentWithBytesThatAreNoCharacter) {
    // The first three bytes are the UTF-8 byte order mark, and 0xFF occurs in no UTF-8 text. The
    // only paragraph number is 3, so a renumbering would have something to change and an untouched
    // file shows the refusal.
    const std::string original =
        "\xEF\xBB\xBF【書類名】明細書\n【発明の詳細な説明】\n【０００３】\n本文\xFF。\n";
    const std::string path = Save("broken.txt", original);
    const Outcome run = Cli({"check", "--tasks", "format,renumber", "--yes", path});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_FALSE(std::filesystem::exists(docs_.File("broken.t$t")));
    EXPECT_NE(run.out.find("UTF-8 として読めないバイトがありますので、番号振りを中止します"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("『〓』 UTF-8 として読めないバイトです（1か所）"), std::string::npos);
    EXPECT_EQ(run.out.find("U+FFFD"), std::string::npos);
}

// A UTF-8 document whose numbers are right keeps its bytes and its time, and
// gets no backup; so does a user's own UTF-8 text named like a working text,
// lying in the data folder.
TEST_F(CliOutput, UnchangedUnicodeDocumentsAreLeftAlone) {
    const std::string text =
        "【書類名】明細書\n【発明の詳細な説明】\n　　　【０００１】\n　本文𠮷。\n";
    const std::string numbered = Save("numbered.txt", text);
    const std::string named = home_.File("NOTES.$$$");
    WriteBytes(named, text);
    for (const std::string& path : {numbered, named}) {
        SCOPED_TRACE(path);
        // Taken before the run: a file written again with the same bytes would pass the comparison
        // of contents, but not that of the times.
        const auto time = std::filesystem::last_write_time(path);
        const Outcome run = Cli({"check", "--tasks", "format,renumber", "--yes", path});
        // Findings of the format check may give status 1 here; status 2 would be a failure of the
        // run.
        EXPECT_LT(run.status, 2);
        EXPECT_NE(run.out.find("番号振りを行う必要がありませんでした"), std::string::npos)
            << run.out;
        EXPECT_EQ(ReadBytes(path), text);
        EXPECT_EQ(std::filesystem::last_write_time(path), time);
    }
    EXPECT_FALSE(std::filesystem::exists(docs_.File("numbered.t$t")));
    EXPECT_FALSE(std::filesystem::exists(home_.File("NOTES.$%$")));
}

// A received document's control bytes (a terminal title, a screen clear, a
// bell) are shown as pictures; the only escapes of the output are its colours.
TEST_F(CliOutput, ControlBytesOfADocumentAreShownNotSent) {
    // The sequence in the last paragraph is a colour too, but not in either form that the counter
    // below lets through, so it would count if it reached the output raw.
    const std::string document = Save(
        "control.txt", Utf8ToSjis("【書類名】明細書\r\n【発明の名称】傘\x1b]0;pwned\x07\x1b[2J\r\n"
                                  "【技術分野】\r\n【０００１】\r\n本発明は、傘１０\x1b[31mに関"
                                  "する。\r\n"));
    // Counts the control bytes other than newline and tab. The cast matters: where char is signed,
    // the bytes of Japanese characters would be negative and so count as below 0x20.
    const auto rawControls = [](const std::string& out) {
        std::size_t count = 0;
        for (std::size_t at = 0; at < out.size(); ++at) {
            const auto byte = static_cast<unsigned char>(out[at]);
            // Only the escape byte is skipped, as the rest of a colour sequence is printable.
            // "\x1b[0m" therefore adds 0 to the count and "\x1b[31m" adds 1.
            if (byte == 0x1b &&
                (out.compare(at, 6, "\x1b[38;2") == 0 || out.compare(at, 4, "\x1b[0m") == 0)) {
                continue;  // a colour of the listing
            }
            if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7f) ++count;
        }
        return count;
    };
    // With "always" the listing may carry its own colour escapes, so the document's bytes must be
    // told apart from them.
    for (const char* color : {"never", "always"}) {
        SCOPED_TRACE(color);
        const Outcome text = Cli({"check", "--color", color, document});
        EXPECT_EQ(rawControls(text.out), 0u) << text.out;
        EXPECT_NE(text.out.find("傘␛]0;pwned␇␛[2J"), std::string::npos) << text.out;
    }
    const Outcome html = Cli({"check", "--format", "html", document});
    EXPECT_EQ(rawControls(html.out), 0u);
    EXPECT_NE(html.out.find("傘␛]0;pwned␇␛[2J"), std::string::npos) << html.out;
}

TEST_F(CliOutput, SarifPassesTheSchema) {
    if (!PythonHas("jsonschema")) GTEST_SKIP() << "python3-jsonschema is not installed";
    const Outcome run =
        Cli({"check", "--tasks", "format,numerals,claims", "--format", "sarif",
             FixturePath("format/faults.txt"), FixturePath("unicode/umbrella-outside.txt"),
             docs_.File("missing.txt")});
    // The missing file sets the status, yet what was written must still be a complete report that
    // the schema accepts.
    EXPECT_EQ(run.status, 2);
    const std::string sarif = Save("run.sarif", run.out);
    const Outcome check =
        Shell("/usr/bin/python3 " + Checker() + " sarif " +
              Quoted(FixturePath("sarif/sarif-schema-2.1.0.json")) + " " + Quoted(sarif) + " 2>&1");
    EXPECT_EQ(check.status, 0) << check.out;
    // One rule for the two findings that differ only in their numbers, and regions
    // with the text line beside the layout position.
    const Outcome facts = Shell(
        "/usr/bin/python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))[\"runs\"][0]; "
        "ids=[x[\"ruleId\"] for x in r[\"results\"]]; "
        "print(len(r[\"tool\"][\"driver\"][\"rules\"]) == len(set(ids)) < len(ids)); "
        "n=[x for x in r[\"results\"] if x[\"ruleId\"].startswith(\"conversion/\")][0]; "
        "print(n[\"locations\"][0][\"physicalLocation\"][\"region\"])' " +
        Quoted(sarif));
    EXPECT_EQ(facts.out,
              "True\n{'startLine': 13, 'properties': {'page': 1, 'pageLine': 18, "
              "'layoutLine': 18}}\n");
}

TEST_F(CliOutput, CsvRowsAreTheJsonFindings) {
    // The comma and the quotes in the last name force the CSV writer to quote the field. The file
    // does not exist, so the name has to come through in an error row.
    const std::vector<std::string> files{FixturePath("format/faults.txt"),
                                         FixturePath("unicode/umbrella-outside.txt"),
                                         docs_.File("missing, \"quoted\".txt")};
    // Ends with "--format", so that each copy adds its own value next and the files after it.
    std::vector<std::string> args{"check", "--tasks", "format,numerals,claims", "--format"};
    std::vector<std::string> csv = args;
    csv.push_back("csv");
    csv.insert(csv.end(), files.begin(), files.end());
    std::vector<std::string> json = args;
    json.push_back("json");
    json.insert(json.end(), files.begin(), files.end());
    const std::string csvPath = Save("run.csv", Cli(csv).out);
    const std::string jsonPath = Save("run.json", Cli(json).out);
    const Outcome check = Shell("/usr/bin/python3 " + Checker() + " csv " + Quoted(csvPath) + " " +
                                Quoted(jsonPath) + " 2>&1");
    EXPECT_EQ(check.status, 0) << check.out;
}

// The page in a real browser, without network: it renders, and the diagram is in it.
TEST_F(CliOutput, HtmlReportRendersInHeadlessChromium) {
    const Outcome run =
        Cli({"check", "--tasks", "format,claims", "--format", "html",
             FixturePath("../../examples/umbrella.txt"), FixturePath("format/faults.txt")});
    const std::string page = Save("report.html", run.out);
    EXPECT_NE(run.out.find("<svg"), std::string::npos);
    EXPECT_NE(run.out.find("color:#8B3087"), std::string::npos);
    EXPECT_EQ(run.out.find("http://"), run.out.find("http://www.w3.org/2000/svg"));
    // The checks above need no browser and have run by now; only the rendering is skipped.
    if (Shell("command -v chromium >/dev/null 2>&1").status != 0)
        GTEST_SKIP() << "chromium is not installed";
    // Chromium does not start as root with its sandbox on. The profile lies in the test's folder,
    // so a user's own profile is neither read nor changed.
    const std::string flags =
        std::string(::geteuid() == 0 ? "--no-sandbox " : "") +
        "--headless --disable-gpu --no-first-run --disable-background-networking "
        "--disable-component-update --disable-sync --user-data-dir=" +
        Quoted(docs_.File("profile")) + " ";
    const std::string shot = docs_.File("report.png");
    // Prints the document as it stands after loading, so the diagram is looked for in what the
    // browser parsed and not in the text that was written.
    const Outcome dom =
        Shell("chromium " + flags + "--dump-dom " + Quoted("file://" + page) + " 2>/dev/null");
    EXPECT_NE(dom.out.find("<figure class=\"diagram\">"), std::string::npos);
    EXPECT_NE(dom.out.find("faults.txt"), std::string::npos);
    Shell("chromium " + flags + "--window-size=1000,1400 --screenshot=" + Quoted(shot) + " " +
          Quoted("file://" + page) + " >/dev/null 2>&1");
    const std::string png = ReadBytes(shot);
    // Must stop the test here, as substr throws on an empty string. A PNG file has its name in
    // bytes 1 to 3, after one byte that is not text.
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace
}  // namespace kiran
