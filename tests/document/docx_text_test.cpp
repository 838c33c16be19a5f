// The lines of a Word body, and the packages the reader refuses.
#include <gtest/gtest.h>

#include <sstream>

#include "common/unicode.h"
#include "document/docx_input.h"
#include "document/docx_package.h"
#include "document/docx_text.h"
#include "support/docx_files.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

using testing::MinimalDocxParts;
using testing::Paragraph;

// The body is the last of the minimal parts, and the part's bytes stand second in the pair.
std::string Body(std::string_view inner) { return MinimalDocxParts(inner).back().second; }

// Parses a body around the given XML and returns the text of its lines. If parsing fails, the
// expectation reports it and the result is empty, so the caller's comparison fails without reading
// through a null pointer.
std::vector<std::string> LinesOf(std::string_view inner) {
    DocxFault fault = DocxFault::kNone;
    const std::unique_ptr<DocxBody> body = ParseDocxBody(Body(inner), fault);
    EXPECT_NE(body, nullptr);
    std::vector<std::string> lines;
    if (body)
        for (const DocxLine& line : body->lines) lines.push_back(line.text);
    return lines;
}

TEST(DocxText, EachParagraphGivesOneLineOfItsText) {
    struct Case {
        const char* what;
        std::string inner;
        std::vector<std::string> lines;
    };
    // Opening and closing tags of a plain run, for cases that need several runs in one paragraph.
    const std::string r = "<w:r><w:t>";
    const std::string e = "</w:t></w:r>";
    // In the nested field case the inner field ends without a separator while the outer one is
    // still in its instruction. Its end must not end the outer field as well: only the outer
    // separator turns text on again, so "１" is kept and "SEQ a" and "X" are not. In the tab case
    // the tab stop in the paragraph properties gives no character, and the closing w:cr starts a
    // last, empty line.
    const std::vector<Case> cases = {
        {"runs joined, blanks kept",
         "<w:p>" + r + "【０００" + e +
             "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">１】 " + e + r + "本文" + e +
             "</w:p>" + "<w:p/>" + Paragraph(" "),
         {"【０００１】 本文", "", " "}},
        {"a field gives its result, nested fields too",
         "<w:p>" + r + "図" + e +
             R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>SEQ a</w:instrText></w:r>)"
             R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>X</w:instrText></w:r>)"
             R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)"
             R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>１</w:t></w:r>)"
             R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)"
             R"(<w:fldSimple w:instr="PAGE"><w:r><w:t>２</w:t></w:r></w:fldSimple></w:p>)",
         {"図１２"}},
        {"tabs stay, a line break starts a line, a page break does not",
         "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" "
         "w:pos=\"840\"/></w:tabs></w:pPr><w:r><w:t>a</w:t>"
         "<w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:br "
         "w:type=\"page\"/><w:t>d</w:t><w:cr/></w:r></w:p>",
         {"a\tb", "cd", ""}},
        {"deleted text, ruby readings and inserted text",
         "<w:p><w:del><w:r><w:delText>旧</w:delText></w:r></w:del><w:ins><w:r><w:t>新</w:t></w:r></"
         "w:ins>"
         "<w:r><w:ruby><w:rt><w:r><w:t>かさ</w:t></w:r></w:rt><w:rubyBase><w:r><w:t>傘</w:t></w:r>"
         "</w:rubyBase></w:ruby></w:r></w:p>",
         {"新傘"}},
        {"tables row by row, a text box after its paragraph and once",
         "<w:tbl><w:tr><w:tc>" + Paragraph("1") + Paragraph("2") + "</w:tc><w:tc>" +
             Paragraph("3") + "</w:tc></w:tr><w:tr><w:tc>" + Paragraph("4") +
             "</w:tc></w:tr></w:tbl>" + testing::BodyFromLines({"host", "boxed"}),
         {"1", "2", "3", "4", "host", "boxed"}},
        {"a line end in an element is no line end",
         "<w:p><w:r><w:t>a&#10;b</w:t></w:r></w:p>",
         {"a\nb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = LinesOf(c.inner);
        // The working text never breaks a line inside a paragraph's element.
        DocxFault fault = DocxFault::kNone;
        // Parsed again, because LinesOf hands back only the texts and the working text is written
        // from the body itself.
        const std::unique_ptr<DocxBody> body = ParseDocxBody(Body(c.inner), fault);
        std::ostringstream out;
        UnicodeSource unicode;
        DocxSource source;
        ASSERT_TRUE(WriteDocxWorkingText(*body, out, unicode, source));
        std::string expected;
        for (std::string line : c.lines) {
            // Works on a copy, so c.lines keeps its line end for the comparison below. The last
            // case expects "a\nb" as the line's text but "a b" and one CRLF in the working text.
            for (char& ch : line) ch = ch == '\n' ? ' ' : ch;
            expected += line + "\r\n";
        }
        EXPECT_EQ(lines, c.lines);
        // The working text is Shift-JIS and is turned back into UTF-8 to compare it with the
        // literals here.
        EXPECT_EQ(SjisToUtf8(out.str()), expected);
        // One entry for each line and not for each paragraph: the case with the line break has one
        // paragraph and three entries.
        EXPECT_EQ(source.paragraphOfLine.size(), c.lines.size());
    }
}

TEST(DocxText, ReplacesCharactersAcrossRunsKeepingTheFirstRun) {
    DocxFault fault = DocxFault::kNone;
    const std::unique_ptr<DocxBody> body = ParseDocxBody(
        Body("<w:p><w:r><w:t>【００</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>０３】 本</w:t></w:r>"
             "<w:r><w:t>文</w:t></w:r></w:p>"),
        fault);
    ASSERT_NE(body, nullptr);
    DocxLine& line = body->lines.front();
    // Positions and lengths are in bytes of UTF-8, so the digits begin at 3, after the bracket.
    const std::size_t name = std::string("【").size();
    // Four full-width digits of three bytes each make 12 bytes, two digits from the first run and
    // two from the second. The new digits all go into the first run, and the second keeps only
    // what followed them, as the saved XML shows.
    ASSERT_TRUE(ReplaceInLine(line, name, 4 * 3, "０００２"));
    EXPECT_EQ(line.text, "【０００２】 本文");
    const std::string saved = SaveDocxBody(*body);
    EXPECT_NE(saved.find("<w:t>【０００２</w:t>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<w:t>】 本</w:t>"), std::string::npos) << saved;
    // The pieces follow the new text: a second change lands where it should.
    ASSERT_TRUE(ReplaceInLine(line, line.text.size() - 3, 3, "体"));
    EXPECT_EQ(line.text, "【０００２】 本体");
    // A blank left first in its element is kept.
    ASSERT_TRUE(ReplaceInLine(line, 0, line.text.find(' '), ""));
    EXPECT_EQ(line.text, " 本体");
    EXPECT_NE(SaveDocxBody(*body).find(R"(<w:t xml:space="preserve"> 本</w:t>)"),
              std::string::npos);
    // A body read from UTF-16 is written back as UTF-8, and says so.
    std::u16string wide =
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><w:document xmlns:w=\""
        u"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        u"<w:body><w:p><w:r><w:t>傘</w:t></w:r></w:p></w:body></w:document>";
    // The units are stored in the byte order of the machine, and the mark in front tells the
    // parser which one that is.
    wide.insert(wide.begin(), u'\xFEFF');
    // Hands over the raw bytes: each char16_t unit is two bytes, hence the doubled size.
    const std::unique_ptr<DocxBody> utf16 = ParseDocxBody(
        std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2), fault);
    ASSERT_NE(utf16, nullptr);
    EXPECT_EQ(utf16->lines.front().text, "傘");
    // 38 is the length of the whole declaration, so the comparison covers it up to its closing
    // bracket.
    EXPECT_EQ(SaveDocxBody(*utf16).substr(0, 38), R"(<?xml version="1.0" encoding="UTF-8"?>)");
    // A tab is no element's text: it cannot be replaced.
    const std::unique_ptr<DocxBody> tabbed =
        ParseDocxBody(Body("<w:p><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r></w:p>"), fault);
    // The two bytes from 0 are "a" and the tab. The refusal must come before any change, so the
    // "a" is still there afterwards.
    EXPECT_FALSE(ReplaceInLine(tabbed->lines.front(), 0, 2, "x"));
    EXPECT_EQ(tabbed->lines.front().text, "a\tb");
}

TEST(DocxPackage, RefusesBadPackagesWithinItsLimits) {
    testing::TempDir dir;
    const std::string body = Body(Paragraph("text"));
    // Swaps the last part, which is the body, for the given name and bytes. With another name the
    // package therefore has no body at all. The file is overwritten by each call, but its bytes
    // have been read and returned by then.
    const auto withBody = [&](std::string name, std::string bytes) {
        testing::ZipParts parts = MinimalDocxParts("");
        parts.back() = {std::move(name), std::move(bytes)};
        const std::string path = dir.File("case.docx");
        testing::WriteZip(path, parts);
        return testing::ReadBytes(path);
    };
    testing::ZipParts many;
    for (int i = 0; i < 30; ++i) many.push_back({"p" + std::to_string(i), "x"});
    testing::WriteZip(dir.File("many.docx"), many);
    struct Case {
        const char* what;
        std::string bytes;
        DocxFault fault;
    };
    // A zip keeps its directory at the end, so the first 200 bytes of one are no longer a zip that
    // can be opened.
    const std::vector<Case> cases = {
        {"not a zip", "【書類名】明細書\r\n", DocxFault::kNotZip},
        {"a zip cut short", withBody("word/document.xml", body).substr(0, 200), DocxFault::kNotZip},
        {"no body", withBody("word/other.xml", body), DocxFault::kNoBody},
        {"body not XML", withBody("word/document.xml", "<w:document><w:body>"), DocxFault::kBadXml},
        {"XML but no Word body", withBody("word/document.xml", "<a/>"), DocxFault::kNotDocument},
        {"a body without paragraphs", withBody("word/document.xml", Body("")),
         DocxFault::kNotDocument},
        // Inflates to far more than the limit from a few kilobytes.
        {"zip bomb", withBody("word/document.xml", std::string(8 << 20, ' ')),
         DocxFault::kPartTooLarge},
        {"too many parts", testing::ReadBytes(dir.File("many.docx")), DocxFault::kTooManyParts},
        {"usable", withBody("word/document.xml", body), DocxFault::kNone},
    };
    // Small limits keep the cases small: 30 parts exceed 20 entries, and 8 MiB of blanks exceed
    // the 1 MiB allowed for one part. The usable package has to stay within both.
    DocxLimits limits;
    limits.maxEntries = 20;
    limits.maxPartBytes = 1 << 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocxFault fault = DocxFault::kNone;
        // Either step may refuse, and both report through the same fault. The body is read only
        // from a package that opened, so a fault of the first step is not overwritten by the
        // second.
        std::optional<DocxPackage> package = DocxPackage::OpenBytes(c.bytes, fault, limits);
        std::unique_ptr<DocxBody> parsed = package ? ReadDocxBody(*package, fault) : nullptr;
        EXPECT_EQ(fault, c.fault);
        EXPECT_EQ(parsed != nullptr, c.fault == DocxFault::kNone);
    }
}

TEST(DocxPackage, RewriteReplacesOnePartAndCopiesTheOthers) {
    testing::TempDir dir;
    const std::string original = dir.File("a.docx");
    testing::WriteZip(original, MinimalDocxParts(Paragraph("old")));
    // The first name is in the package and is replaced; the second is not and is added as a new
    // part.
    const std::optional<std::string> rewritten = RewriteDocxPackage(
        testing::ReadBytes(original),
        {{"word/document.xml", Body(Paragraph("new"))}, {"word/comments.xml", "<c/>"}});
    ASSERT_TRUE(rewritten);
    testing::WriteBytes(dir.File("b.docx"), *rewritten);
    std::map<std::string, std::string> before = testing::ReadZipParts(original);
    std::map<std::string, std::string> after = testing::ReadZipParts(dir.File("b.docx"));
    EXPECT_EQ(after["word/document.xml"], Body(Paragraph("new")));
    EXPECT_EQ(after["word/comments.xml"], "<c/>");
    // The added part is taken out of the new package only and the body out of both. What is left
    // must agree in names and contents; the maps are sorted, so the order of the parts is not
    // compared.
    after.erase("word/comments.xml");
    after.erase("word/document.xml");
    before.erase("word/document.xml");
    EXPECT_EQ(after, before);
    // Bytes that are no zip give an empty result, even with nothing to replace.
    EXPECT_FALSE(RewriteDocxPackage("not a zip", {}));
}

}  // namespace
}  // namespace kiran
