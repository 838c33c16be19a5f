#include "listing/json_report.h"

#include <cstdio>

#include "common/unicode.h"
#include "document/layout.h"

namespace kiran::cli {
namespace {

// Length of the well-formed UTF-8 sequence at `at`, 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

// A JSON string; bytes that are not UTF-8 (a file name in another encoding)
// become U+FFFD, so the document stays valid JSON.
std::string Quote(std::string_view utf8) {
    std::string out = "\"";
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(utf8[at]);
        if (c >= 0x80) {
            const std::size_t length = Utf8Length(utf8, at);
            if (length == 0) {
                out += "\\ufffd";
            } else {
                out.append(utf8.substr(at, length));
                at += length - 1;
            }
            continue;
        }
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
        out += report.findings.empty() ? "]" : "\n  ]";
        out += ", \"listing\": " + Quote(report.listingText) + "}";
        out += i + 1 < reports.size() ? ",\n" : "\n";
    }
    return out + "]\n";
}

}  // namespace kiran::cli
