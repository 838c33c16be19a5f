#include "listing/json_report.h"

#include <unistd.h>

#include <cstdio>

#include "common/unicode.h"
#include "document/layout.h"
#include "listing/json_text.h"

namespace kiran::cli {
namespace {

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Bytes of the UTF-8 character at `at`, 0 when it is none. Most characters of a
// listing are Japanese, three bytes with a lead E1..EC that allows every
// continuation byte: those are told at once.
std::size_t CharLengthAt(std::string_view utf8, std::size_t at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead >= 0xE1 && lead <= 0xEC && at + 2 < utf8.size() && IsContinuationByte(utf8[at + 1]) &&
        IsContinuationByte(utf8[at + 2])) {
        return 3;
    }
    return Utf8SequenceLength(utf8, at);
}

// The escape of an ASCII byte that cannot stand in a JSON string as it is.
void AppendEscaped(unsigned char c, std::string& out) {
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
        default: {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        }
    }
}

// The characters of a JSON string without its quotes; bytes that are not
// UTF-8 (a file name in another encoding) become U+FFFD, so the document
// stays valid JSON. Text that needs no escape is appended run by run.
void AppendStringBody(std::string_view utf8, std::string& out) {
    std::size_t runStart = 0;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[at]);
        std::size_t length = 1;
        if (c >= 0x80) {
            length = CharLengthAt(utf8, at);
            if (length != 0) {
                at += length;
                continue;
            }
        } else if (c >= 0x20 && c != '"' && c != '\\') {
            ++at;
            continue;
        }
        out.append(utf8.data() + runStart, at - runStart);
        if (length == 0) {
            out += "\\ufffd";
        } else {
            AppendEscaped(c, out);
        }
        ++at;
        runStart = at;
    }
    out.append(utf8.data() + runStart, at - runStart);
}

std::string Quote(std::string_view utf8) { return JsonString(utf8); }

// The object's text up to its findings.
std::string ObjectHead(const FileReport& report, int errorCount) {
    std::string out = "  {\"path\": " + Quote(report.path);
    if (!report.error.empty()) out += ", \"error\": " + Quote(report.error);
    out += std::string(", \"layout\": ") + (report.layoutCurrent ? "\"current\"" : "\"old\"");
    out += ", \"errorCount\": " + std::to_string(errorCount) + ", \"findings\": [";
    return out;
}

void CopyFile(std::FILE* from, std::ostream& out) {
    if (from == nullptr) return;
    std::rewind(from);
    char block[65536];
    std::size_t read = 0;
    while ((read = std::fread(block, 1, sizeof block, from)) > 0) {
        out.write(block, static_cast<std::streamsize>(read));
    }
}

bool FileEmpty(std::FILE* file) { return file == nullptr || std::ftell(file) == 0; }

// Empties a temporary file.
bool Truncate(std::FILE* file) {
    if (file == nullptr) return false;
    if (std::fflush(file) != 0 || ::ftruncate(::fileno(file), 0) != 0) return false;
    std::rewind(file);
    return true;
}

}  // namespace

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    AppendStringBody(utf8, out);
    return out + "\"";
}

namespace {

// `text` is a buffer for the decoded kind and message, reused finding after finding.
void AppendFindingJson(const FindingView& finding, SjisDecoder* decoder, std::string& text,
                       std::string& out) {
    auto quoted = [&](std::string_view sjis) {
        out += '"';
        if (decoder == nullptr) {
            AppendStringBody(SjisToUtf8(sjis), out);
        } else {
            text.clear();
            decoder->Append(sjis, text);
            AppendStringBody(text, out);
        }
        out += '"';
    };
    out += "{\"task\": ";
    out += '"';
    AppendStringBody(finding.task, out);
    out += "\", \"page\": ";
    const bool formLine = finding.kind == "G" || finding.kind == "g";
    if (finding.position <= 0) {
        out += "null, \"line\": null";
    } else if (formLine) {
        out += "null, \"line\": ";
        out += std::to_string(finding.position);
    } else {
        const PagePosition where = PositionOf(finding.position);
        out += std::to_string(where.page);
        out += ", \"line\": ";
        out += std::to_string(where.line);
    }
    out += ", \"kind\": ";
    quoted(finding.kind);
    out += ", \"message\": ";
    quoted(finding.message);
    out += finding.counted ? ", \"counted\": true}" : ", \"counted\": false}";
}

}  // namespace

void JsonReportStream::Begin() {
    out_ << "[\n";
    first_ = true;
}

void JsonReportStream::WriteObject(const FileReport& report, std::FILE* findings,
                                   std::FILE* listing) {
    if (!first_) out_ << ",\n";
    first_ = false;
    out_ << ObjectHead(report, report.errorCount);
    const bool noFindings = FileEmpty(findings);
    CopyFile(findings, out_);
    out_ << (noFindings ? "]" : "\n  ]") << ", \"listing\": \"";
    CopyFile(listing, out_);
    out_ << "\"}";
}

void JsonReportStream::Write(const FileReport& report) { WriteObject(report, nullptr, nullptr); }

void JsonReportStream::End() { out_ << (first_ ? "]\n" : "\n]\n"); }

JsonFileSpool::JsonFileSpool() : findings_(std::tmpfile()), listing_(std::tmpfile()) {}

void JsonFileSpool::Add(const FindingView& finding) {
    if (finding.counted) ++errorCount_;
    buffer_ = findingCount_++ == 0 ? "\n    " : ",\n    ";
    AppendFindingJson(finding, &decoder_, text_, buffer_);
    if (findings_) std::fwrite(buffer_.data(), 1, buffer_.size(), findings_.get());
}

void JsonFileSpool::Clear() {
    // The erased listing's rows and findings are void, as in a stored listing.
    findingCount_ = 0;
    errorCount_ = 0;
    if (!Truncate(findings_.get()) || !Truncate(listing_.get())) failed_ = true;
}

bool JsonFileSpool::Ok() const {
    return !failed_ && findings_ && listing_ && std::ferror(findings_.get()) == 0 &&
           std::ferror(listing_.get()) == 0;
}

void JsonFileSpool::AddListingRow(std::string_view utf8Row) {
    buffer_.clear();
    AppendStringBody(utf8Row, buffer_);
    if (listing_) std::fwrite(buffer_.data(), 1, buffer_.size(), listing_.get());
}

void JsonFileSpool::WriteTo(JsonReportStream& stream, const FileReport& report) {
    FileReport counted = report;
    counted.errorCount = errorCount_;
    if (!findings_ || std::fflush(findings_.get()) != 0) failed_ = true;
    if (!listing_ || std::fflush(listing_.get()) != 0) failed_ = true;
    stream.WriteObject(counted, findings_.get(), listing_.get());
}

}  // namespace kiran::cli
