/*
 * Turns check results into UTF-8 CSV text. Text cells go through AppendField, which copies a plain
 * cell as it stands and leaves the rest to Field. The head, error rows and finding rows are put
 * together in separate functions, so a new column has to be added to all three. Findings bring
 * their kind and message in Windows-31J, which are decoded into one scratch string the writer
 * reuses.
 */
#include "listing/csv_report.h"

#include <charconv>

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
    // Comes before the quoting, so that the apostrophe ends up inside the quotes: =1,2 becomes
    // "'=1,2".
    if (LooksLikeFormula(valid)) valid.insert(0, 1, '\'');
    if (valid.find_first_of(",\"\r\n") == std::string::npos) return valid;
    std::string out = "\"";
    for (const char c : valid) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Appends the cell as Field gives it; a cell that needs no change (the usual
// one) is appended as it stands, without a copy.
void AppendField(std::string_view text, std::string& out) {
    bool plain = !LooksLikeFormula(text);
    for (std::size_t at = 0; plain && at < text.size();) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) < 0x80) {
            plain = c != ',' && c != '"' && c != '\r' && c != '\n';
            ++at;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text, at);
        // A length of 0 marks a malformed sequence: `at` stays put, the loop ends and Field makes
        // the cell valid.
        plain = length > 0;
        at += length;
    }
    if (plain) {
        out.append(text);
    } else {
        out += Field(text);
    }
}

void AppendRow(std::initializer_list<std::string_view> fields, std::string& out) {
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first) out += ',';
        first = false;
        AppendField(field, out);
    }
    out += "\r\n";
}

void AppendNumber(int number, std::string& out) {
    // Holds any 32-bit int (at most 11 characters with the sign), so the conversion cannot run out
    // of room.
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, end.ptr);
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

void CsvRowWriter::AppendFindingRow(const std::string& path, const FindingView& finding,
                                    std::string& out) {
    AppendField(path, out);
    out += ',';
    AppendField(finding.task, out);
    out += ',';
    AppendField(finding.code, out);
    out += ',';
    // Each branch writes exactly one comma between page and line, which keeps the columns in step:
    // a form line fills only the line, a position of 0 or less fills neither.
    if (finding.position > 0) {
        if (IsFormLineKind(finding.kind)) {
            out += ',';
            AppendNumber(finding.position, out);
        } else {
            const PagePosition where = PositionOf(finding.position);
            AppendNumber(where.page, out);
            out += ',';
            AppendNumber(where.line, out);
        }
    } else {
        out += ',';
    }
    for (const std::string_view sjis : {finding.kind, finding.message}) {
        out += ',';
        // Emptied for each cell, or the message would follow the kind in one cell.
        scratch_.clear();
        decoder_.Append(sjis, scratch_);
        AppendField(scratch_, out);
    }
    out += finding.counted ? ",true\r\n" : ",false\r\n";
}

}  // namespace kiran::listing
