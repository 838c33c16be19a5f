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
    // Every layout line of the wrapped line leads to it; past the end, the last line.
    for (std::int32_t at = wide.firstLayoutLine; at <= wide.lastLayoutLine; ++at)
        EXPECT_EQ(map.LineOfLayout(at), 1) << at;
    EXPECT_EQ(map.LineOfLayout(1), 0);
    EXPECT_EQ(map.LineOfLayout(map.Lines()[3].firstLayoutLine), 3);
    EXPECT_EQ(map.LineOfLayout(10000), 3);
    EXPECT_EQ(map.LineOfLayout(0), -1);
    EXPECT_FALSE(map.Load(dir.File("missing.txt"), ""));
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
        {"  5行:願書の行", 0},  // a form line has no page
        {"請求項３は、請求項１に従属しています", 0},
        {"                    一致しています", 0},
        {"  1頁 5:x", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(LayoutLineOfRow(c.row), c.layoutLine) << c.row;
}

}  // namespace
}  // namespace kiran
