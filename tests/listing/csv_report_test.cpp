#include "listing/csv_report.h"

#include <gtest/gtest.h>

#include "common/unicode.h"

namespace kiran::listing {
namespace {

// Cells a spreadsheet would run as formulas, in any column, start with an
// apostrophe; others are as they were.
TEST(CsvReport, FormulaCellsAreMadePlainTextInEveryColumn) {
    struct Case {
        const char* path;
        const char* cell;  // as it must appear in the row
    };
    const Case cases[] = {
        {"=HYPERLINK(\"http://x\").txt", "\"'=HYPERLINK(\"\"http://x\"\").txt\""},
        {"+1+1.txt", "'+1+1.txt"},
        {"-2+3.txt", "'-2+3.txt"},
        {"@SUM(1).txt", "'@SUM(1).txt"},
        {"\tTAB.txt", "'\tTAB.txt"},
        {"\rCR.txt", "\"'\rCR.txt\""},
        {"plain=1.txt", "plain=1.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string kind = Utf8ToSjis("=SUM(A1)");
        const std::string message = Utf8ToSjis("@cmd");
        std::string row;
        CsvRowWriter().AppendFindingRow(c.path, {"format", "format/x", 0, kind, message, true},
                                        row);
        EXPECT_EQ(row.rfind(std::string(c.cell) + ",format,format/x,,,'=SUM(A1),'@cmd,true\r\n", 0),
                  0u)
            << row;
    }
}

}  // namespace
}  // namespace kiran::listing
