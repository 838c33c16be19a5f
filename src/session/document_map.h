// A working text as the document view shows it: its lines with the layout
// lines (頁/行 of the filing layout) each one takes, and the layout position
// a listing row reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiran {

struct DocumentLine {
    std::string sjisText;          // without its line end and the ignored lead character
    std::int32_t firstLayoutLine;  // 1-based, counted as the checks count them
    std::int32_t lastLayoutLine;
};

// One layout line of the text: the bytes of its document line it shows.
struct LayoutRow {
    int line;              // 0-based index into Lines()
    std::size_t byteFrom;  // byte offsets into that line's sjisText
    std::size_t byteTo;
};

class DocumentMap {
  public:
    // Reads the whole file; false when it cannot be read.
    bool Load(const std::string& path, std::string_view ignoreChar);
    const std::vector<DocumentLine>& Lines() const { return lines_; }
    // Every layout line in order: Rows()[n - 1] is layout line n. A line is cut
    // where the count moves on to the next layout line (72 bytes, less the
    // carry of the lines before), never inside a double-byte character; a line
    // that ends exactly there leaves an empty row after it, as it is counted.
    const std::vector<LayoutRow>& Rows() const { return rows_; }

  private:
    void AddRows(int line, std::int32_t carryIn);

    std::vector<DocumentLine> lines_;
    std::vector<LayoutRow> rows_;
};

// The layout line of a listing row that starts with a finding's position,
// "  2頁 5行:" or "  1頁29行目:" (UTF-8); 0 for any other row.
std::int32_t LayoutLineOfRow(std::string_view utf8Row);

// The form line of an application-form check row, "  5行:" (UTF-8), which
// counts the lines of the form from 1; 0 for any other row.
int FormLineOfRow(std::string_view utf8Row);

}  // namespace kiran
