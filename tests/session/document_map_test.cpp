#include "session/document_map.h"

#include <gtest/gtest.h>

#include "common/unicode.h"
#include "document/layout.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

using testing::TempDir;
using testing::WriteSjisLines;

TEST(DocumentMap, LinesTakeTheLayoutLinesTheChecksCount) {
    TempDir dir;
    const std::string path = dir.File("doc.txt");
    // A long line takes several layout lines; the ignored lead is not counted.
    WriteSjisLines(path, {"【書類名】明細書", std::string(40, 'x') + std::string(100, 'y'), "",
                          "#【発明の名称】傘"});
    DocumentMap map;
    ASSERT_TRUE(map.Load(path, "#"));
    ASSERT_EQ(map.Lines().size(), 4u);
    LayoutCounter layout;
    for (const DocumentLine& line : map.Lines()) {
        EXPECT_EQ(line.firstLayoutLine, layout.Advance(line.sjisText.size()));
        EXPECT_EQ(line.lastLayoutLine, layout.LayoutLine());
    }
    EXPECT_EQ(map.Lines()[3].sjisText, Sj("【発明の名称】傘"));
    const DocumentLine& wide = map.Lines()[1];
    ASSERT_GT(wide.lastLayoutLine, wide.firstLayoutLine);
    // Every layout line of the wrapped line shows a part of it.
    for (std::int32_t at = wide.firstLayoutLine; at <= wide.lastLayoutLine; ++at)
        EXPECT_EQ(map.Rows()[static_cast<std::size_t>(at - 1)].line, 1) << at;
    EXPECT_EQ(map.Rows().front().line, 0);
    EXPECT_EQ(map.Rows()[static_cast<std::size_t>(map.Lines()[3].firstLayoutLine - 1)].line, 3);
    EXPECT_FALSE(map.Load(dir.File("missing.txt"), ""));
}

// Rows are the layout lines as counted: row n - 1 is layout line n and holds
// at most 72 bytes, a double-byte character never split.
TEST(DocumentMap, RowsAreTheCountedLayoutLines) {
    TempDir dir;
    const std::string path = dir.File("doc.txt");
    std::string full;  // 36 full-width characters: 72 bytes, two layout lines
    for (int i = 0; i < 36; ++i) full += "あ";
    WriteSjisLines(path, {
                             std::string(71, 'a'),   // leaves a carry of 1
                             "x" + full,             // 73 bytes + carry: breaks at 71
                             full,                   // exactly 72: an empty row after it
                             std::string(150, 'b'),  // three rows
                             "",
                         });
    DocumentMap map;
    ASSERT_TRUE(map.Load(path, ""));
    const auto& rows = map.Rows();
    ASSERT_EQ(static_cast<std::int32_t>(rows.size()), map.Lines().back().lastLayoutLine);
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const DocumentLine& line = map.Lines()[static_cast<std::size_t>(rows[n].line)];
        const auto layoutLine = static_cast<std::int32_t>(n + 1);
        EXPECT_GE(layoutLine, line.firstLayoutLine) << n;
        EXPECT_LE(layoutLine, line.lastLayoutLine) << n;
        EXPECT_LE(rows[n].byteTo - rows[n].byteFrom, 72u) << n;
    }
    // The line after the carry: "x" and 35 characters make 71 bytes.
    EXPECT_EQ(rows[1].line, 1);
    EXPECT_EQ(rows[1].byteTo, 71u);
    EXPECT_EQ(rows[2].byteFrom, 71u);
    EXPECT_EQ(rows[2].byteTo, 73u);
    // 72 bytes exactly: the whole line, then an empty row.
    EXPECT_EQ(rows[3].byteTo - rows[3].byteFrom, 72u);
    EXPECT_EQ(rows[4].line, 2);
    EXPECT_EQ(rows[4].byteFrom, rows[4].byteTo);
    // Every byte of every line is shown exactly once.
    for (std::size_t i = 0; i < map.Lines().size(); ++i) {
        std::size_t shown = 0;
        for (const LayoutRow& row : rows)
            if (row.line == static_cast<int>(i)) shown += row.byteTo - row.byteFrom;
        EXPECT_EQ(shown, map.Lines()[i].sjisText.size()) << i;
    }
}

TEST(DocumentMap, LayoutLineOfAListingRow) {
    const struct {
        const char* row;
        std::int32_t layoutLine;
    } cases[] = {
        {"  1頁 1行目:書類名がありません", 1},
        {"  1頁29行目:x", 29},
        {"  2頁 1行:【０００３】:段落番号", 30},
        {" 12頁 5行:「符号」:1 折り畳み傘", 11 * 29 + 5},
        {"123頁10行:x", 122 * 29 + 10},
        {"  1頁16行14桁:『⑩』:この文字は使えません", 16},
        {"  1頁16行14:x", 0},
        {"  5行:願書の行", 0},  // a form line has no page
        {"請求項３は、請求項１に従属しています", 0},
        {"                    一致しています", 0},
        {"  1頁 5:x", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(LayoutLineOfRow(c.row), c.layoutLine) << c.row;
}

TEST(DocumentMap, FormLineOfACheckRow) {
    const struct {
        const char* row;
        int formLine;
    } cases[] = {
        {" 5行:【書類名】特許願", 5},
        {"12行:【整理番号】Ａ", 12},
        {"123行:【提出日】", 123},
        {"  1頁 5行:【０００１】:段落番号", 0},
        {"                    一致しています", 0},
        {"5行目:x", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(FormLineOfRow(c.row), c.formLine) << c.row;
}

}  // namespace
}  // namespace kiran
