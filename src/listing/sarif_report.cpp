#include "listing/sarif_report.h"

#include <cstdio>
#include <map>

#include "common/unicode.h"
#include "document/layout.h"
#include "document/source_lines.h"
#include "listing/json_text.h"

namespace kiran::cli {
namespace {

constexpr const char* kSchema = "https://json.schemastore.org/sarif-2.1.0.json";

bool IsFormLine(const Finding& finding) { return finding.kind == "G" || finding.kind == "g"; }

// The message in UTF-8 with digit runs as "#" and the contents of the bracket
// pairs the messages quote names and numbers in as "…".
std::string MessageTemplate(const std::string& sjisMessage) {
    static const std::vector<std::pair<std::string, std::string>> kPairs = {
        {"【", "】"}, {"「", "」"}, {"『", "』"}, {"[", "]"}, {"（", "）"}, {"(U+", ")"}};
    const std::string utf8 = SjisToUtf8(sjisMessage);
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        bool skipped = false;
        for (const auto& [open, close] : kPairs) {
            if (utf8.compare(at, open.size(), open) != 0) continue;
            const std::size_t end = utf8.find(close, at + open.size());
            if (end == std::string::npos) break;  // a lone bracket is text
            out += open + "…" + close;
            at = end + close.size();
            skipped = true;
            break;
        }
        if (skipped) continue;
        const auto c = static_cast<unsigned char>(utf8[at]);
        const bool fullDigit = utf8.compare(at, 2, "\xEF\xBC") == 0 && at + 2 < utf8.size() &&
                               static_cast<unsigned char>(utf8[at + 2]) >= 0x90 &&
                               static_cast<unsigned char>(utf8[at + 2]) <= 0x99;
        if ((c >= '0' && c <= '9') || fullDigit) {
            if (out.empty() || out.back() != '#') out += '#';
            at += fullDigit ? 3 : 1;
            continue;
        }
        out.push_back(utf8[at]);
        ++at;
    }
    return out;
}

std::string Digest(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    return hex;
}

// A URI reference for a path: unreserved characters kept, the rest escaped.
std::string PathUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = !path.empty() && path[0] == '/' ? "file://" : "";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
            c == '~') {
            uri.push_back(c);
        } else {
            uri.push_back('%');
            uri.push_back(kHex[byte >> 4]);
            uri.push_back(kHex[byte & 0x0F]);
        }
    }
    return uri;
}

struct Rule {
    std::string id;
    std::string text;
};

std::string Region(const FileReport& report, const Finding& finding) {
    if (finding.position <= 0) return "";
    if (IsFormLine(finding)) {
        return ", \"region\": {\"startLine\": " + std::to_string(finding.position) + "}";
    }
    const PagePosition where = PositionOf(finding.position);
    std::string region = "\"properties\": {\"page\": " + std::to_string(where.page) +
                         ", \"pageLine\": " + std::to_string(where.line) +
                         ", \"layoutLine\": " + std::to_string(finding.position) + "}";
    const std::int32_t textLine = TextLineOf(report.firstLayoutLines, finding.position);
    if (textLine > 0) region = "\"startLine\": " + std::to_string(textLine) + ", " + region;
    return ", \"region\": {" + region + "}";
}

}  // namespace

std::string SarifRuleId(const Finding& finding) {
    if (!finding.code.empty()) return finding.code;
    return (finding.task.empty() ? "listing" : finding.task) + "/" +
           Digest(MessageTemplate(finding.message));
}

std::string RenderSarif(const std::vector<FileReport>& reports, const RuleTexts& texts) {
    std::vector<Rule> rules;
    std::map<std::string, std::size_t> ruleIndex;
    std::string results;
    std::string artifacts;
    std::string notifications;
    for (std::size_t file = 0; file < reports.size(); ++file) {
        const FileReport& report = reports[file];
        const std::string uri = JsonString(PathUri(report.path));
        artifacts +=
            std::string(file == 0 ? "" : ",\n") + "        {\"location\": {\"uri\": " + uri + "}}";
        if (!report.error.empty()) {
            notifications += std::string(notifications.empty() ? "" : ",\n") +
                             "            {\"level\": \"error\", \"message\": {\"text\": " +
                             JsonString(report.path + ": " + report.error) + "}}";
        }
        for (const Finding& finding : report.findings) {
            const std::string id = SarifRuleId(finding);
            auto [found, added] = ruleIndex.emplace(id, rules.size());
            if (added) {
                const auto text = texts.find(finding.code);
                rules.push_back(
                    {id, text != texts.end() ? text->second : MessageTemplate(finding.message)});
            }
            results += std::string(results.empty() ? "" : ",\n") +
                       "        {\"ruleId\": " + JsonString(id) +
                       ", \"ruleIndex\": " + std::to_string(found->second) +
                       ", \"level\": " + (finding.counted ? "\"warning\"" : "\"note\"") +
                       ", \"message\": {\"text\": " + JsonString(SjisToUtf8(finding.message)) +
                       "}, \"locations\": [{\"physicalLocation\": {\"artifactLocation\": "
                       "{\"uri\": " +
                       uri + ", \"index\": " + std::to_string(file) + "}" +
                       Region(report, finding) +
                       "}}], \"properties\": {\"task\": " + JsonString(finding.task) +
                       ", \"kind\": " + JsonString(SjisToUtf8(finding.kind)) +
                       ", \"counted\": " + (finding.counted ? "true" : "false") + "}}";
        }
    }
    std::string ruleList;
    for (const Rule& rule : rules) {
        ruleList += std::string(ruleList.empty() ? "" : ",\n") +
                    "            {\"id\": " + JsonString(rule.id) +
                    ", \"shortDescription\": {\"text\": " + JsonString(rule.text) + "}}";
    }
    std::string out = "{\n  \"$schema\": " + JsonString(kSchema) +
                      ",\n  \"version\": \"2.1.0\",\n  \"runs\": [{\n"
                      "    \"tool\": {\"driver\": {\"name\": \"kiran\", \"rules\": [\n" +
                      ruleList + "]}},\n";
    out += "    \"invocations\": [{\"executionSuccessful\": " +
           std::string(notifications.empty() ? "true" : "false") +
           ", \"toolExecutionNotifications\": [\n" + notifications + "]}],\n";
    // Columns are not reported; the kind is declared for the tools that read regions.
    out += "    \"columnKind\": \"unicodeCodePoints\",\n";
    out += "    \"artifacts\": [\n" + artifacts + "],\n";
    out += "    \"results\": [\n" + results + "]\n  }]\n}\n";
    return out;
}

}  // namespace kiran::cli
