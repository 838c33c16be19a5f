#include "listing/csv_report.h"

#include "common/unicode.h"
#include "document/layout.h"
#include "listing/json_text.h"

namespace kiran::listing {
namespace {

// A cell a spreadsheet would run as a formula (a file named "=HYPERLINK(…).txt",
// a message starting "+1") is made plain text by a leading apostrophe.
bool LooksLikeFormula(std::string_view cell) {
    return !cell.empty() &&
           std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos;
}

std::string Field(std::string_view text) {
    std::string valid = ValidUtf8(text);
    if (LooksLikeFormula(valid)) valid.insert(0, 1, '\'');
    if (valid.find_first_of(",\"\r\n") == std::string::npos) return valid;
    std::string out = "\"";
    for (const char c : valid) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

void AppendRow(std::initializer_list<std::string_view> fields, std::string& out) {
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first) out += ',';
        first = false;
        out += Field(field);
    }
    out += "\r\n";
}

std::string Row(std::initializer_list<std::string_view> fields) {
    std::string row;
    AppendRow(fields, row);
    return row;
}

}  // namespace

std::string CsvHead() {
    return "\xEF\xBB\xBF" +
           Row({"file", "task", "code", "page", "line", "kind", "message", "counted"});
}

std::string CsvErrorRow(const std::string& path, const std::string& error) {
    return Row({path, "error", "", "", "", "", error, ""});
}

void AppendCsvFindingRow(const std::string& path, const FindingView& finding, std::string& out) {
    std::string page;
    std::string line;
    if (finding.position > 0) {
        if (finding.kind == "G" || finding.kind == "g") {
            line = std::to_string(finding.position);
        } else {
            const PagePosition where = PositionOf(finding.position);
            page = std::to_string(where.page);
            line = std::to_string(where.line);
        }
    }
    AppendRow({path, finding.task, finding.code, page, line, SjisToUtf8(finding.kind),
               SjisToUtf8(finding.message), finding.counted ? "true" : "false"},
              out);
}

}  // namespace kiran::listing
