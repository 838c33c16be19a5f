/*
 * Builds the JSON report as text, one object per file in an array. RenderJson writes the file's
 * own fields and calls FindingJson for each finding. Strings pass through Quote, which expects
 * UTF-8, so a finding's kind and message are converted from Shift_JIS first.
 */
#include "cli/json_report.h"

#include <cstdio>

#include "common/unicode.h"
#include "document/layout.h"

namespace kiran::cli {
namespace {

std::string Quote(std::string_view utf8) {
    std::string out = "\"";
    // The unsigned type matters: as a negative char, a UTF-8 byte such as 0xE3 would fall below
    // 0x20 and be escaped instead of copied.
    for (unsigned char c : utf8) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    return out + "\"";
}

std::string FindingJson(const Finding& finding) {
    std::string page = "null";
    std::string line = "null";
    const bool formLine = finding.kind == "G" || finding.kind == "g";
    // A position of 0 or less leaves both page and line null. For kinds G and g the position is
    // itself the line and page stays null; for others PositionOf splits it.
    if (finding.position > 0) {
        if (formLine) {
            line = std::to_string(finding.position);
        } else {
            const PagePosition where = PositionOf(finding.position);
            page = std::to_string(where.page);
            line = std::to_string(where.line);
        }
    }
    return "{\"task\": " + Quote(finding.task) + ", \"page\": " + page + ", \"line\": " + line +
           ", \"kind\": " + Quote(SjisToUtf8(finding.kind)) +
           ", \"message\": " + Quote(SjisToUtf8(finding.message)) +
           ", \"counted\": " + (finding.counted ? "true" : "false") + "}";
}

}  // namespace

std::string RenderJson(const std::vector<FileReport>& reports) {
    std::string out = "[\n";
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const FileReport& report = reports[i];
        out += "  {\"path\": " + Quote(report.path);
        if (!report.error.empty()) out += ", \"error\": " + Quote(report.error);
        out += std::string(", \"layout\": ") + (report.layoutCurrent ? "\"current\"" : "\"old\"");
        out += ", \"errorCount\": " + std::to_string(report.errorCount) + ", \"findings\": [";
        for (std::size_t f = 0; f < report.findings.size(); ++f) {
            out += (f == 0 ? "\n    " : ",\n    ") + FindingJson(report.findings[f]);
        }
        // No findings gives [] on one line, and an empty report list still gives a valid empty
        // array.
        out += report.findings.empty() ? "]" : "\n  ]";
        out += ", \"listing\": " + Quote(report.listingText) + "}";
        out += i + 1 < reports.size() ? ",\n" : "\n";
    }
    return out + "]\n";
}

}  // namespace kiran::cli
