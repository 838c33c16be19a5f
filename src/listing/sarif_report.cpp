/*
 * Turns findings into the JSON of a SARIF log, written in pieces because the parts that come first
 * in the document are complete last. BeginFile sets the file that later findings belong to and
 * notes how far results and rules had grown; Add finds or creates the rule and appends the
 * finished result to the spool; Clear goes back to the noted marks. FileError gathers
 * notifications apart from these. WriteTo comes last and joins the gathered strings, the rules and
 * the spool.
 */
#include "listing/sarif_report.h"

#include <cstdio>
#include <map>

#include "common/unicode.h"
#include "document/layout.h"
#include "document/source_lines.h"
#include "listing/json_text.h"

namespace kiran::listing {
namespace {

constexpr const char* kSchema = "https://json.schemastore.org/sarif-2.1.0.json";

// The message in UTF-8 with digit runs as "#" and the contents of the bracket
// pairs the messages quote names and numbers in as "…".
std::string MessageTemplate(std::string_view sjisMessage) {
    // Tried in this order at each position. Plain ASCII parentheses are kept as text; only those
    // opening with "(U+" have their contents replaced.
    static const std::vector<std::pair<std::string, std::string>> kPairs = {
        {"【", "】"}, {"「", "」"}, {"『", "』"}, {"[", "]"}, {"（", "）"}, {"(U+", ")"}};
    const std::string utf8 = SjisToUtf8(sjisMessage);
    std::string out;
    // "12頁の「abc」" becomes "#頁の「…」", so messages that differ only in such parts share one template.
    for (std::size_t at = 0; at < utf8.size();) {
        bool skipped = false;
        for (const auto& [open, close] : kPairs) {
            if (utf8.compare(at, open.size(), open) != 0) continue;
            // The nearest closing bracket ends the pair, so with nested brackets of one kind the
            // text after the inner close is read on as ordinary text.
            const std::size_t end = utf8.find(close, at + open.size());
            if (end == std::string::npos) break;  // a lone bracket is text
            out += open + "…" + close;
            at = end + close.size();
            skipped = true;
            break;
        }
        if (skipped) continue;
        const auto c = static_cast<unsigned char>(utf8[at]);
        // Full-width digits are the UTF-8 bytes EF BC 90 to EF BC 99, hence the step of three
        // bytes below.
        const bool fullDigit = utf8.compare(at, 2, "\xEF\xBC") == 0 && at + 2 < utf8.size() &&
                               static_cast<unsigned char>(utf8[at + 2]) >= 0x90 &&
                               static_cast<unsigned char>(utf8[at + 2]) <= 0x99;
        if ((c >= '0' && c <= '9') || fullDigit) {
            // One "#" stands for the whole run, so 5 and 123 give the same template, also when
            // half-width and full-width digits are mixed.
            if (out.empty() || out.back() != '#') out += '#';
            at += fullDigit ? 3 : 1;
            continue;
        }
        out.push_back(utf8[at]);
        ++at;
    }
    return out;
}

// The 32-bit FNV-1a hash as eight hex digits; the multiplication wraps as unsigned arithmetic.
// Rule ids of findings without a code contain it, so a change here renames those rules.
std::string Digest(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up, common in UTF-8, from being sign-extended where char
        // is signed.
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

// Appends ", \"region\": {...}" of a finding at `position` (none at 0).
void AppendRegion(const std::vector<std::int32_t>* firstLayoutLines, std::string_view kind,
                  std::int32_t position, std::string& out) {
    if (position <= 0) return;
    // For these kinds the position is already the line number in the file, so it needs no
    // conversion and has no page.
    if (IsFormLineKind(kind)) {
        out += ", \"region\": {\"startLine\": ";
        out += std::to_string(position);
        out += '}';
        return;
    }
    out += ", \"region\": {";
    // Without the table, or when it gives no line, `startLine` is left out and the region holds
    // only the page properties.
    const std::int32_t textLine =
        firstLayoutLines == nullptr ? 0 : TextLineOf(*firstLayoutLines, position);
    if (textLine > 0) {
        out += "\"startLine\": ";
        out += std::to_string(textLine);
        out += ", ";
    }
    const PagePosition where = PositionOf(position);
    out += "\"properties\": {\"page\": ";
    out += std::to_string(where.page);
    out += ", \"pageLine\": ";
    out += std::to_string(where.line);
    out += ", \"layoutLine\": ";
    out += std::to_string(position);
    out += "}}";
}

std::string RuleIdOf(std::string_view task, std::string_view code, std::string_view message) {
    // Without a code, the id is the task, or "listing" when there is none, a slash and the digest
    // of the message template.
    if (!code.empty()) return std::string(code);
    return (task.empty() ? std::string("listing") : std::string(task)) + "/" +
           Digest(MessageTemplate(message));
}

}  // namespace

SarifReportStream::SarifReportStream(const RuleTexts& texts, std::size_t memoryBytes)
    : texts_(texts), results_(memoryBytes) {}

void SarifReportStream::BeginFile(const std::string& path,
                                  const std::vector<std::int32_t>* firstLayoutLines) {
    // The index counts from 0 in step with the entries added to `artifacts_`, so it is the file's
    // place in that array.
    fileIndex_ = files_++;
    // Already quoted and escaped, so Add can append it to each result as it is.
    uri_ = JsonString(PathUri(path));
    artifacts_ += std::string(artifacts_.empty() ? "" : ",\n") +
                  "        {\"location\": {\"uri\": " + uri_ + "}}";
    firstLayoutLines_ = firstLayoutLines;
    // The marks Clear returns to; they must be taken before the file's first finding.
    fileStart_ = results_.Size();
    fileRules_ = rules_.size();
}

void SarifReportStream::Add(const FindingView& finding) {
    std::string id = RuleIdOf(finding.task, finding.code, finding.message);
    auto found = ruleIndex_.find(id);
    if (found == ruleIndex_.end()) {
        const auto text = texts_.find(finding.code);
        // The rule takes a copy of the id before the id is moved into the index. Its place in
        // `rules_` is the `ruleIndex` of its results, so rules must keep their order.
        rules_.push_back(
            {id, text != texts_.end() ? text->second : MessageTemplate(finding.message)});
        found = ruleIndex_.emplace(std::move(id), rules_.size() - 1).first;
    }
    // The comma goes before a result, not after it, so Clear can cut at a file's start without
    // leaving a stray comma. After a cut back to size 0 the next result is the first again.
    const bool first = results_.Size() == 0;
    results_.Append([&](std::string& out) {
        if (!first) out += ",\n";
        out += "        {\"ruleId\": \"";
        AppendJsonStringBody(found->first, out);
        out += '"';
        out += ", \"ruleIndex\": ";
        out += std::to_string(found->second);
        out += finding.counted ? ", \"level\": \"warning\"" : ", \"level\": \"note\"";
        out += ", \"message\": {\"text\": ";
        AppendJsonQuotedSjis(finding.message, decoder_, scratch_, out);
        out += "}, \"locations\": [{\"physicalLocation\": {\"artifactLocation\": {\"uri\": ";
        out += uri_;
        out += ", \"index\": ";
        out += std::to_string(fileIndex_);
        out += '}';
        // The region brings its own leading comma and adds nothing for a position of 0 or less, so
        // the object is well formed either way.
        AppendRegion(firstLayoutLines_, finding.kind, finding.position, out);
        out += "}}], \"properties\": {\"task\": \"";
        AppendJsonStringBody(finding.task, out);
        out += '"';
        out += ", \"kind\": ";
        AppendJsonQuotedSjis(finding.kind, decoder_, scratch_, out);
        out += finding.counted ? ", \"counted\": true}}" : ", \"counted\": false}}";
    });
}

void SarifReportStream::Clear() {
    // The file's artifact and its notifications stay; only results and rules are taken back.
    results_.TruncateTo(fileStart_);
    // Rules only the forgotten findings had go with them.
    for (std::size_t i = fileRules_; i < rules_.size(); ++i) ruleIndex_.erase(rules_[i].id);
    // Shortened after the loop, which reads the ids of these rules to remove them from the index.
    // Rules that earlier files introduced keep their numbers.
    rules_.resize(fileRules_);
}

void SarifReportStream::FileError(const std::string& path, const std::string& error) {
    // A single notification is enough for WriteTo to report `executionSuccessful` as false.
    notifications_ += std::string(notifications_.empty() ? "" : ",\n") +
                      "            {\"level\": \"error\", \"message\": {\"text\": " +
                      JsonString(path + ": " + error) + "}}";
}

bool SarifReportStream::WriteTo(std::ostream& out, int outFd) {
    std::string head = "{\n  \"$schema\": " + JsonString(kSchema) +
                       ",\n  \"version\": \"2.1.0\",\n  \"runs\": [{\n"
                       "    \"tool\": {\"driver\": {\"name\": \"kiran\", \"rules\": [\n";
    // Written in the order of `rules_`, which the `ruleIndex` values in the spooled results rely
    // on.
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        head += std::string(i == 0 ? "" : ",\n") +
                "            {\"id\": " + JsonString(rules_[i].id) +
                ", \"shortDescription\": {\"text\": " + JsonString(rules_[i].text) + "}}";
    }
    head += "]}},\n";
    head += "    \"invocations\": [{\"executionSuccessful\": " +
            std::string(notifications_.empty() ? "true" : "false") +
            ", \"toolExecutionNotifications\": [\n" + notifications_ + "]}],\n";
    // Columns are not reported; the kind is declared for the tools that read regions.
    head += "    \"columnKind\": \"unicodeCodePoints\",\n";
    head += "    \"artifacts\": [\n" + artifacts_ + "],\n";
    head += "    \"results\": [\n";
    // Must come before CopyTo, which flushes the stream and may then write to `outFd` directly;
    // `outFd` therefore has to be the descriptor behind `out`.
    out << head;
    // Tells only of the spool; a failed write to `out` shows in the state of the stream. The
    // closing brackets are written even after a failure, so the caller has to look at the result.
    const bool ok = results_.CopyTo(out, outFd);
    out << "]\n  }]\n}\n";
    return ok;
}

}  // namespace kiran::listing
