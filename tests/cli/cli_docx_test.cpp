// A .docx read from its own package lists as the same text saved as Shift-JIS.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/unicode.h"
#include "document/docx_input.h"
#include "support/cli_process.h"
#include "support/docx_files.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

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
    for (const char* folder : {"format", "format/current", "numerals", "claims", "renumber", "real",
                               "application", "../../examples"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(testing::FixturePath(folder))) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".txt" || ext == ".TXT") paths.push_back(entry.path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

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
        args.back() = docx;
        testing::CliRun fromDocx = testing::RunCli(args, home.Path());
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
            std::size_t end = at + open.size();
            while (end + 3 <= line.size() && line.compare(end, 3, "０") >= 0 &&
                   line.compare(end, 3, "９") <= 0)
                end += 3;
            if (end > at + open.size() && line.compare(end, close.size(), close) == 0)
                tags.push_back(line.substr(at, end + close.size() - at));
        }
    }
    return tags;
}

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
        ReplaceAll(expected, "【？？？】の前に改行を入れました。再度チェックが必要です\n", "");
        EXPECT_EQ(fromDocx.out, expected);
        EXPECT_EQ(fromDocx.status, fromText.status);

        const bool changed = expected.find("段落番号を振り、") != std::string::npos;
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

TEST(CliDocx, BadPackagesAreRefusedInBoundedTimeAndMemory) {
    testing::TempDir home;
    testing::TempDir docs;
    const auto package = [&](const std::string& name, std::string part, std::string bytes) {
        testing::ZipParts parts = testing::MinimalDocxParts("");
        parts.back() = {std::move(part), std::move(bytes)};
        testing::WriteZip(docs.File(name), parts);
        return docs.File(name);
    };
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
        EXPECT_EQ(run.out, "");
        EXPECT_LT(run.peakKilobytes, 64 * 1024);
    }
}

}  // namespace
}  // namespace kiran
