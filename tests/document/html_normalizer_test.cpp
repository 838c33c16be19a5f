/*
 * Writes short documents as Shift-JIS files, runs NormalizeHtml on them and checks its status, its
 * paragraph counts and the working text it leaves. The text is turned back into UTF-8 first, so
 * the tables can hold plain literals. One test covers documents that end in kDone, one those that
 * are refused, and two reach for the limits on paragraphs and line length. Each run has a
 * temporary folder of its own, so the cases do not depend on their order.
 */
#include "document/html_normalizer.h"

#include <gtest/gtest.h>

#include "common/unicode.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

using Status = HtmlNormalization::Status;

struct Normalized {
    HtmlNormalization result;
    std::string text;  // UTF-8
};

// The text is read whatever the status is; the refusal tests compare the status alone and say
// nothing about the text.
Normalized Normalize(const std::vector<std::string>& utf8Lines) {
    testing::TempDir dir;
    testing::WriteSjisLines(dir.File("in.htm"), utf8Lines);
    Normalized out;
    out.result = NormalizeHtml(dir.File("in.htm"), dir.File("in.$$$"));
    out.text = SjisToUtf8(testing::ReadBytes(dir.File("in.$$$")));
    return out;
}

TEST(NormalizeHtml, TurnsTagsIntoTheWorkingText) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* expected;
    };
    // The line ends add up: </P> gives one, the end of the source line a second, and outside the
    // body a blank line adds a third. Hence Text is followed by three line ends in the first case
    // and by two once <BODY> was seen.
    const Case cases[] = {
        {"paragraph with attributes, blank lines on before the body",
         {"<P ALIGN=LEFT>Text</P>"},
         "Text\r\n\r\n\r\n"},
        {"paragraph inside the body: one empty line",
         {"<HTML>", "<BODY>", "<P ALIGN=LEFT>Text</P>", "</BODY>", "</HTML>"},
         "<HTML>\r\n\r\n<BODY>\r\nText\r\n\r\n</BODY>\r\n\r\n</HTML>\r\n\r\n"},
        {"font stays, DL goes, </DL> and a lower-case br end lines",
         {"<BODY>", "<font size=3>a</font><DL>b</DL><br>c"},
         "<BODY>\r\n<font size=3>a</font>b\r\n\r\nc\r\n"},
        {"PR tags are removed but switch the blank lines",
         {"<BODY>", "<PR>x", "y", "</PR>z", "w"},
         "<BODY>\r\nx\r\n\r\ny\r\n\r\nz\r\nw\r\n"},
        {"an unknown tag without > takes the rest of the line; a kept one stays",
         {"<BODY>", "ab<XYZ cd>", "ab<XYZ cd", "ab<FONT cd", "<U>下線</U><SUP>2</SUP>"},
         "<BODY>\r\nab\r\nab\r\nab<FONT cd\r\n<U>下線</U><SUP>2</SUP>\r\n"},
        {"BODY directly followed by the heading splits the line",
         {"<HTML><BODY>【書類名】明細書"},
         "<HTML><BODY>\r\n【書類名】明細書\r\n"},
        {"<P> without attributes, comments and tags with double-byte names",
         {"<BODY>", "<P>段落<!-- c --><あ>です</P>", "<IMG SRC=\"a.gif\"><P >x</P>"},
         "<BODY>\r\n段落です\r\n\r\n<IMG SRC=\"a.gif\">x\r\n\r\n"},
        {"a short document without tags is taken as it is",
         {"one", "two", "three", "four"},
         "one\r\n\r\ntwo\r\n\r\nthree\r\n\r\nfour\r\n\r\n"},
        {"'>' 400 characters after '<P ' is still accepted",
         {"<BODY>", "<P " + std::string(397, 'a') + ">x</P>"},
         "<BODY>\r\nx\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Normalized out = Normalize(c.lines);
        EXPECT_EQ(out.result.status, Status::kDone);
        EXPECT_EQ(out.text, c.expected);
    }
}

TEST(NormalizeHtml, RefusesDocumentsItCannotPair) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        Status expected;
    };
    // The first document has one line more than the four-line one accepted above, and its tag
    // comes too late. The length limit counts from the '<': three characters plus 398 put the '>'
    // at offset 401, one past the 400 that passes.
    const Case cases[] = {
        {"no tag in the first four lines of five",
         {"a", "b", "c", "d", "<P>e</P>"},
         Status::kNoTagAtStart},
        {"paragraph tag without >", {"<BODY>", "<P ALIGN=LEFT"}, Status::kUnclosedParagraphTag},
        {"'>' 401 characters after '<P '",
         {"<BODY>", "<P " + std::string(398, 'a') + ">x</P>"},
         Status::kParagraphTagTooLong},
        {"start without end", {"<BODY>", "<P>a"}, Status::kCountsDiffer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Normalize(c.lines).result.status, c.expected);
    }
}

TEST(NormalizeHtml, StopsRemovingTagsAfter7000Paragraphs) {
    std::vector<std::string> lines{"<BODY>"};
    for (int i = 0; i < 7001; ++i) lines.push_back("<P>x<B>y</B></P>");
    const Normalized out = Normalize(lines);
    // The 7001st start is not counted while its end is, so the counts no longer pair and the
    // document is refused.
    EXPECT_EQ(out.result.status, Status::kCountsDiffer);
    EXPECT_EQ(out.result.paragraphStarts, 7000);
    EXPECT_EQ(out.result.paragraphEnds, 7001);
}

TEST(NormalizeHtml, LongLinesOfTags) {
    // 80,000 tags on one line, and on a line past the tag-name cap kept tags
    // whose names reach character 9998: the names are cut there, so they go.
    std::string many = "<P>";
    for (int i = 0; i < 40000; ++i) many += "<B>x</B>";
    many += "</P>";
    const std::string cut = std::string(9996, 'a') + "<FONT>b<FONT>c";
    const Normalized out = Normalize({"<HTML>", many, cut});
    EXPECT_EQ(out.result.status, Status::kDone);
    // Compared as a whole: a failure message would print 50 kB.
    EXPECT_TRUE(out.text == "<HTML>\r\n\r\n" + std::string(40000, 'x') + "\r\n\r\n\r\n" +
                                std::string(9996, 'a') + "bc\r\n\r\n");
    // The first name ends before the cap and stays.
    const Normalized shorter = Normalize({"<HTML>", std::string(9990, 'a') + "<FONT>b<FONT>c"});
    // With 9990 letters in front, the first tag fills offsets 9990 to 9995; after the b, the
    // second '<' is at 9997 and its name runs into the cap, so that tag goes.
    EXPECT_TRUE(shorter.text == "<HTML>\r\n\r\n" + std::string(9990, 'a') + "<FONT>bc\r\n\r\n");
}

}  // namespace
}  // namespace kiran
