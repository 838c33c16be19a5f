// A .docx read from its own package lists as the same text saved as Shift-JIS.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/unicode.h"
#include "document/docx_input.h"
#include "document/source_lines.h"
#include "support/cli_process.h"
#include "support/docx_files.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

// Builds .docx packages from the lines of the text fixtures, runs kiran-cli on them and holds the
// outcome against that of the text itself or a kept result. Utf8Lines turns Shift-JIS bytes into
// the lines that the packages are made of, without their line ends, and the small text helpers
// adjust or take apart what the program printed. Renumbered documents are read back both through
// the program's own reader and as zip parts. The review copy is read by outside tools, and those
// tests are skipped where the tools are not installed.
std::vector<std::string> Utf8Lines(const std::string& sjis) {
    const std::string text = SjisToUtf8(sjis);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Every text fixture a listing is kept for, and the examples.
std::vector<std::string> TextFixtures() {
    std::vector<std::string> paths;
    // The iterator does not go into subfolders, so format/current has to be named beside format.
    for (const char* folder : {"format", "format/current", "numerals", "claims", "renumber", "real",
                               "application", "../../examples"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(testing::FixturePath(folder))) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".txt" || ext == ".TXT") paths.push_back(entry.path().string());
        }
    }
    // The order in which a folder is read is not fixed; sorting makes the tests go through the
    // files in the same order on each machine.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Moves on by one byte after a hit, so overlapping hits count too: "aa" is found twice in "aaa".
std::size_t CountOf(const std::string& text, const std::string& needle) {
    std::size_t count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + 1))
        ++count;
    return count;
}

// Goes on behind the inserted text, so a replacement that contains the searched text is not
// replaced again. The searched text must not be empty: it would be found at each position and the
// loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

TEST(CliDocx, ListingOfEachFixtureAsDocxEqualsTheText) {
    testing::TempDir home;
    testing::TempDir docs;
    const std::vector<std::string> fixtures = TextFixtures();
    // Without a lower bound, folders that had lost their files would let the loop below pass with
    // hardly anything compared.
    ASSERT_GT(fixtures.size(), 20u);
    for (const std::string& text : fixtures) {
        SCOPED_TRACE(text);
        const std::string stem = std::filesystem::path(text).stem().string();
        const std::string docx = docs.File(stem + ".docx");
        testing::WriteDocxFromLines(docx, Utf8Lines(testing::ReadBytes(text)));
        const std::vector<std::string> tasks = {"check", "--tasks", "format,numerals,claims"};
        std::vector<std::string> args = tasks;
        args.push_back(text);
        const testing::CliRun fromText = testing::RunCli(args, home.Path());
        // Only the last argument changes, so both runs get the same tasks and the same home.
        args.back() = docx;
        testing::CliRun fromDocx = testing::RunCli(args, home.Path());
        // The listing names the file it is about, which is the one difference allowed between the
        // two outputs.
        ReplaceAll(fromDocx.out, stem + ".docx", std::filesystem::path(text).filename().string());
        EXPECT_EQ(fromDocx.status, fromText.status);
        EXPECT_EQ(fromDocx.out, fromText.out);
        EXPECT_EQ(fromDocx.err, fromText.err);
    }
}

// Every paragraph number tag of the lines, in order.
std::vector<std::string> NumberTags(const std::vector<std::string>& lines) {
    std::vector<std::string> tags;
    const std::string open = "【";
    const std::string close = "】";
    for (const std::string& line : lines) {
        for (std::size_t at = line.find(open); at != std::string::npos;
             at = line.find(open, at + 1)) {
            // A full-width digit takes three bytes in UTF-8, and ０ to ９ follow each other in byte
            // order, so comparing three bytes is a range test. For 【０００１】 the scan starts at byte
            // 3, stops at 15 and the tag is 18 bytes long.
            std::size_t end = at + open.size();
            while (end + 3 <= line.size() && line.compare(end, 3, "０") >= 0 &&
                   line.compare(end, 3, "９") <= 0)
                end += 3;
            // At least one digit and then the closing bracket are required, so 【技術分野】 and 【図１】 are
            // passed over.
            if (end > at + open.size() && line.compare(end, close.size(), close) == 0)
                tags.push_back(line.substr(at, end + close.size() - at));
        }
    }
    return tags;
}

// A package that does not open, or whose body cannot be read, gives an empty list, which then
// fails the comparison of the tags.
std::vector<std::string> DocxLines(const std::string& path) {
    DocxFault fault = DocxFault::kNone;
    std::optional<DocxPackage> package = DocxPackage::OpenFile(path, fault);
    std::unique_ptr<DocxBody> body = package ? ReadDocxBody(*package, fault) : nullptr;
    std::vector<std::string> lines;
    if (body)
        for (const DocxLine& line : body->lines) lines.push_back(line.text);
    return lines;
}

TEST(CliDocx, RenumberingRewritesTheTagsInsideTheDocument) {
    testing::TempDir home;
    testing::TempDir docs;
    for (const std::string name :
         {"gaps", "split", "new_numbers", "outside", "doc_kind", "text_after_tag"}) {
        SCOPED_TRACE(name);
        const std::string fixture = testing::FixturePath("renumber/" + name + ".txt");
        const std::string text = docs.File(name + ".txt");
        const std::string docx = docs.File(name + ".docx");
        // Renumbering rewrites its input in place, so the program gets a copy and the fixture
        // stays as it is.
        testing::WriteBytes(text, testing::ReadBytes(fixture));
        testing::WriteDocxFromLines(docx, Utf8Lines(testing::ReadBytes(fixture)));
        const std::string original = testing::ReadBytes(docx);
        std::vector<std::string> args = {"check", "--tasks", "renumber", "--yes"};
        if (name == "new_numbers") args.push_back("--new-numbers");
        args.push_back(text);
        const testing::CliRun fromText = testing::RunCli(args, home.Path());
        args.back() = docx;
        testing::CliRun fromDocx = testing::RunCli(args, home.Path());

        // The same findings, but a paragraph is never split.
        std::string expected = fromText.out;
        ReplaceAll(expected, name + ".txt", name + ".docx");
        ReplaceAll(expected, "があったので改行しました。",
                   "がありますので、この段落番号は振っていません。");
        // The text run adds this line when it breaks a paragraph before a tag. A .docx is not
        // broken up, so the line is taken out of what is expected.
        ReplaceAll(expected, "【？？？】の前に改行を入れました。再度チェックが必要です\n", "");
        EXPECT_EQ(fromDocx.out, expected);
        EXPECT_EQ(fromDocx.status, fromText.status);

        // Whether the .docx must have changed is read from the text run's own message, so the list
        // of names above needs no flag for it.
        const bool changed = expected.find("段落番号を振り、") != std::string::npos;
        // The backup takes the document's name with the o of the extension replaced by a dollar
        // sign: gaps.docx is kept as gaps.d$cx. It must exist exactly when something was
        // rewritten.
        const std::string backup = docs.File(name + ".d$cx");
        EXPECT_EQ(std::filesystem::exists(backup), changed);
        if (!changed) {
            EXPECT_EQ(testing::ReadBytes(docx), original);
            continue;
        }
        EXPECT_EQ(testing::ReadBytes(backup), original);
        // Read back: the tags of the rewritten text, and every other part as it was.
        EXPECT_EQ(NumberTags(DocxLines(docx)),
                  NumberTags(Utf8Lines(testing::ReadBytes(
                      testing::FixturePath("renumber/" + name + ".expected.txt")))));
        std::map<std::string, std::string> before = testing::ReadZipParts(backup);
        std::map<std::string, std::string> after = testing::ReadZipParts(docx);
        // The body has to differ, and is then dropped from both maps so that the remaining parts
        // can be compared in one step, names as well as contents.
        EXPECT_NE(after["word/document.xml"], before["word/document.xml"]);
        before.erase("word/document.xml");
        after.erase("word/document.xml");
        EXPECT_EQ(after, before);
        // A second run finds nothing to do.
        const testing::CliRun again = testing::RunCli(args, home.Path());
        EXPECT_NE(again.out.find("番号振りを行う必要がありませんでした"), std::string::npos)
            << again.out;
    }
}

// What follows the last separator is a part too, even when empty: "a\n" gives "a" and "". The
// caller that splits tool output into lines therefore drops the last part.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(at); end != std::string::npos; end = text.find(at, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The layout line of a row starting "1頁 6行" or "1頁16行目"; 0 without one.
std::int32_t LayoutLineOfRow(const std::string& row) {
    const std::size_t page = row.find("頁");
    const std::size_t line = row.find("行");
    if (page == std::string::npos || line == std::string::npos || line < page) return 0;
    // A page holds 29 lines and both numbers start at 1, so "1頁16行目" gives 16 and "2頁 6行" gives (2
    // - 1) * 29 + 6 = 35. atoi skips the blanks before a number and stops at the first character
    // that is no digit.
    const int pageNumber = std::atoi(row.substr(0, page).c_str());
    const int lineNumber = std::atoi(row.substr(page + std::string("頁").size()).c_str());
    return (pageNumber - 1) * 29 + lineNumber;
}

TEST(CliDocx, ReviewCopyHasACommentPerFindingAtItsParagraph) {
    if (std::system("/usr/bin/python3 -c 'import docx' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-docx is not installed";
    testing::TempDir home;
    testing::TempDir docs;
    const std::vector<std::string> lines =
        Utf8Lines(testing::ReadBytes(testing::FixturePath("format/faults.txt")));
    const std::string document = docs.File("faults.docx");
    testing::WriteDocxFromLines(document, lines);
    const std::string original = testing::ReadBytes(document);
    const std::string copy = docs.File("review.docx");
    const testing::CliRun run = testing::RunCli(
        {"check", "--tasks", "format,numerals,claims", "--review", copy, document}, home.Path());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(testing::ReadBytes(document), original);
    const testing::CliRun json = testing::RunCli(
        {"check", "--tasks", "format,numerals,claims", "--format", "json", document}, home.Path());
    // The JSON listing is used only to count: a finding has one message key, and the review copy
    // must hold as many comments.
    const std::size_t findings = CountOf(json.out, "\"message\"");

    // The table from layout lines to text lines is made from a text file with the same lines as
    // the document, so a row's page and line lead back to an index in lines.
    testing::WriteSjisLines(docs.File("faults.txt"), lines);
    const std::vector<std::int32_t> firstLayoutLines =
        FirstLayoutLines(docs.File("faults.txt"), "");
    const std::string listing = "\n" + run.out;
    const std::string script = std::string(KIRAN_TEST_TOOLS) + "/docx_comments.py";
    const std::string read = docs.File("comments.txt");
    ASSERT_EQ(
        std::system(("/usr/bin/python3 '" + script + "' '" + copy + "' > '" + read + "'").c_str()),
        0);
    std::vector<std::string> comments = Split(testing::ReadBytes(read), '\n');
    // The script's output ends with a line end, so the split leaves an empty last part that is no
    // comment.
    comments.pop_back();
    EXPECT_EQ(comments.size(), findings);
    EXPECT_GT(comments.size(), 5u);
    for (const std::string& comment : comments) {
        SCOPED_TRACE(comment);
        const std::vector<std::string> fields = Split(comment, '\t');
        // The fields are the author, the text of the paragraph that the comment is attached to,
        // and the comment itself.
        ASSERT_EQ(fields.size(), 3u);
        EXPECT_EQ(fields[0], "Kiran");
        // The listing row, then the finding's code.
        const std::size_t code = fields[2].rfind(" [");
        ASSERT_NE(code, std::string::npos);
        const std::int32_t layoutLine = LayoutLineOfRow(fields[2]);
        // A finding with a position has its row; one without, its message.
        if (layoutLine > 0) {
            EXPECT_NE(listing.find(fields[2].substr(0, code) + "\n"), std::string::npos);
        }
        const std::int32_t textLine = TextLineOf(firstLayoutLines, layoutLine);
        // TextLineOf counts from 1. A finding with no position comes out as 0 here, and its
        // comment is expected at the first paragraph.
        EXPECT_EQ(fields[1], lines[textLine > 0 ? textLine - 1 : 0]);
    }
}

// LibreOffice, a reader of its own, opens what Kiran wrote: the renumbered
// document with its new numbers and the review copy with its comments.
TEST(CliDocx, LibreOfficeReadsTheRenumberedDocumentAndTheReviewCopy) {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
    testing::TempDir home;
    testing::TempDir docs;
    const std::string docx = docs.File("gaps.docx");
    testing::WriteDocxFromLines(
        docx, Utf8Lines(testing::ReadBytes(testing::FixturePath("renumber/gaps.txt"))));
    const std::string review = docs.File("review.docx");
    const testing::CliRun run = testing::RunCli(
        {"check", "--tasks", "renumber", "--yes", "--review", review, docx}, home.Path());
    ASSERT_EQ(run.status, 1) << run.err;
    // A profile folder of its own keeps this run from touching the user's settings or being handed
    // to an office window that is already open.
    const std::string profile = "-env:UserInstallation=file://" + docs.File("profile");
    const std::string command = "cd '" + docs.Path() + "' && timeout 120 soffice '" + profile +
                                "' --headless --convert-to odt --outdir out gaps.docx review.docx" +
                                " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // An .odt is a zip as well, with its text in content.xml. The lambda returns a copy of the
    // string, since the map it comes from ends with the call.
    const auto content = [&](const std::string& name) {
        return testing::ReadZipParts(docs.File("out/" + name))["content.xml"];
    };
    // The text without its markup: a tag over two runs is two spans there.
    std::string renumbered;
    // Drops what stands between < and >, so a tag cut by a span boundary is whole again:
    // 【０００</span><span>１】 becomes 【０００１】 and can be searched for.
    bool inMarkup = false;
    for (const char c : content("gaps.odt")) {
        if (c == '<' || c == '>') {
            inMarkup = c == '<';
            continue;
        }
        if (!inMarkup) renumbered += c;
    }
    for (const char* tag : {"【０００１】", "【０００２】", "【０００３】"})
        EXPECT_NE(renumbered.find(tag), std::string::npos) << tag;
    EXPECT_EQ(renumbered.find("【０００４】"), std::string::npos);
    const std::string commented = content("review.odt");
    // The blank after the name matters: without it the closing element office:annotation-end would
    // be counted as well.
    EXPECT_EQ(CountOf(commented, "<office:annotation "), 2u);
    EXPECT_EQ(CountOf(commented, "<dc:creator>Kiran</dc:creator>"), 2u);
}

TEST(CliDocx, BadPackagesAreRefusedInBoundedTimeAndMemory) {
    testing::TempDir home;
    testing::TempDir docs;
    // Starts from a minimal package and replaces its last part, so each bad file differs from a
    // good one in a single place. Giving that part another name leaves the package without a body.
    const auto package = [&](const std::string& name, std::string part, std::string bytes) {
        testing::ZipParts parts = testing::MinimalDocxParts("");
        parts.back() = {std::move(part), std::move(bytes)};
        testing::WriteZip(docs.File(name), parts);
        return docs.File(name);
    };
    // Grown past 100 MB, while the limit below allows the whole process 64 MB at its peak. The
    // body therefore has to be refused without being held in memory.
    std::string huge;
    const std::string paragraph = testing::Paragraph("　本発明は、折り畳み傘に関する。");
    while (huge.size() < (100u << 20)) huge += paragraph;
    testing::WriteBytes(docs.File("text.docx"), "【書類名】明細書\r\n");
    struct Case {
        std::string path;
        std::string message;
    };
    const std::vector<Case> cases = {
        {docs.File("text.docx"), "はWord文書（.docx）の形式ではありません"},
        {package("nobody.docx", "word/other.xml", "<a/>"),
         "には本文（word/document.xml）がありません"},
        {package("broken.docx", "word/document.xml", "<w:document><w:body><w:p>"),
         "の本文（word/document.xml）が壊れています"},
        {package("huge.docx", "word/document.xml", std::move(huge)), "の本文が大きすぎます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const testing::CliRun run =
            testing::RunCliMeasured({"check", "--tasks", "format", c.path}, home.Path());
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Nothing may reach the listing, not even a heading, before the package is refused.
        EXPECT_EQ(run.out, "");
        EXPECT_LT(run.peakKilobytes, 64 * 1024);
    }
}

}  // namespace
}  // namespace kiran
