// The review copy of a .docx: one comment per finding at its paragraph (at
// its characters where the kind names them), the document itself untouched.
#include "listing/docx_review.h"

#include <gtest/gtest.h>

#include <map>

#include "common/unicode.h"
#include "document/docx_text.h"
#include "support/docx_files.h"
#include "support/sjis_files.h"

namespace kiran::listing {
namespace {

struct Comment {
    std::string author;
    std::string text;
    std::string paragraph;  // text of the paragraph its range starts in
    std::string range;      // text inside its range
};

// The comments of a review copy by id, read from its parts.
std::map<int, Comment> CommentsOf(const std::string& path) {
    std::map<std::string, std::string> parts = testing::ReadZipParts(path);
    std::map<int, Comment> comments;
    pugi::xml_document notes;
    notes.load_string(parts["word/comments.xml"].c_str());
    for (pugi::xml_node c : notes.document_element().children("w:comment")) {
        std::string text;
        for (const pugi::xpath_node& t : c.select_nodes(".//w:t")) text += t.node().child_value();
        comments[c.attribute("w:id").as_int()] = {c.attribute("w:author").value(), text, {}, {}};
    }
    DocxFault fault = DocxFault::kNone;
    const std::unique_ptr<DocxBody> body = ParseDocxBody(parts["word/document.xml"], fault);
    EXPECT_NE(body, nullptr);
    if (!body) return comments;
    for (const pugi::xpath_node& start : body->xml.select_nodes("//w:commentRangeStart")) {
        const int id = start.node().attribute("w:id").as_int();
        for (const DocxLine& line : body->lines) {
            if (line.paragraph == start.node().parent() && !line.afterBreak)
                comments[id].paragraph = line.text;
        }
    }
    // The text inside each range, in document order.
    struct Ranges : pugi::xml_tree_walker {
        std::map<int, Comment>* comments;
        std::map<int, bool> open;
        bool for_each(pugi::xml_node& node) override {
            const std::string_view name = node.name();
            if (name == "w:commentRangeStart") open[node.attribute("w:id").as_int()] = true;
            if (name == "w:commentRangeEnd") open.erase(node.attribute("w:id").as_int());
            if (name == "w:t" && node.parent().parent().name() != std::string_view("w:comment"))
                for (const auto& [id, _] : open) (*comments)[id].range += node.child_value();
            return true;
        }
    } ranges;
    ranges.comments = &comments;
    body->xml.traverse(ranges);
    return comments;
}

Finding At(std::int32_t position, const char* kind, const char* code, const char* message,
           bool counted = true) {
    return {"task", code, position, Sj(kind), Sj(message), counted};
}

TEST(DocxReview, OneCommentPerFindingAtItsParagraphAndCharacters) {
    testing::TempDir dir;
    const std::string document = dir.File("spec.docx");
    testing::WriteDocxFromLines(
        document, {"【書類名】明細書", "【発明の名称】傘", "【発明の詳細な説明】", "【０００３】",
                   "　本文の一行目。", "　箱の中の行。", "【符号の説明】", "１　骨", "２　柄"});
    const std::string original = testing::ReadBytes(document);
    const std::vector<Finding> findings = {
        At(4, "０００３", "renumber/changed", "【０００１】に変えました"),
        At(6, "", "format/x", "箱の中"),
        At(0, "", "renumber/failed", "位置のない指摘"),
        At(9, "**柄", "numerals/y", "語の指摘"),
        At(8, "", "numerals/note", "数えない注記", false),
    };
    const std::string copy = dir.File("spec-review.docx");
    ASSERT_EQ(WriteDocxReview(document, "", findings, "", copy), ReviewStatus::kWritten);
    EXPECT_EQ(testing::ReadBytes(document), original);

    const std::map<int, Comment> comments = CommentsOf(copy);
    const std::vector<std::string> texts = ReviewCommentTexts(findings, "");
    ASSERT_EQ(comments.size(), findings.size());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"【０００３】", "【０００３】"},          // the tag over two runs
        {"　本文の一行目。", ""},                  // a text box's line: the paragraph holding it
        {"【書類名】明細書", "【書類名】明細書"},  // no position: the first paragraph
        {"２　柄", "柄"},                          // the word alone, its run split
        {"１　骨", "１　骨"},
    };
    int i = 0;
    for (const auto& [id, comment] : comments) {
        SCOPED_TRACE(i);
        EXPECT_EQ(comment.author, "Kiran");
        EXPECT_EQ(comment.text, texts[i]);
        EXPECT_EQ(comment.paragraph, expected[i].first);
        if (i != 1) {
            EXPECT_EQ(comment.range, expected[i].second);
        }
        ++i;
    }
    EXPECT_EQ(comments.begin()->second.text,
              "1頁 4行:【０００３】:【０００１】に変えました [renumber/changed]");

    // Every part but the four a comment needs is the document's own.
    std::map<std::string, std::string> before = testing::ReadZipParts(document);
    std::map<std::string, std::string> after = testing::ReadZipParts(copy);
    EXPECT_NE(after["[Content_Types].xml"].find("/word/comments.xml"), std::string::npos);
    EXPECT_NE(after["word/_rels/document.xml.rels"].find("relationships/comments"),
              std::string::npos);
    for (const char* part : {"word/document.xml", "word/comments.xml", "[Content_Types].xml",
                             "word/_rels/document.xml.rels"}) {
        before.erase(part);
        after.erase(part);
    }
    EXPECT_EQ(after, before);

    // A document that has comments keeps them, and the new ones get ids of their own.
    const std::string again = dir.File("again.docx");
    ASSERT_EQ(WriteDocxReview(copy, "", findings, "", again), ReviewStatus::kWritten);
    EXPECT_EQ(CommentsOf(again).size(), 2 * findings.size());

    // The copy never replaces the document.
    EXPECT_EQ(WriteDocxReview(document, "", findings, "", document), ReviewStatus::kSameFile);
    EXPECT_EQ(testing::ReadBytes(document), original);
    testing::WriteBytes(dir.File("text.docx"), "text");
    EXPECT_EQ(WriteDocxReview(dir.File("text.docx"), "", findings, "", dir.File("x.docx")),
              ReviewStatus::kNotRead);
}

}  // namespace
}  // namespace kiran::listing
