#include "listing/json_report.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "common/unicode.h"
#include "document/layout.h"
#include "listing/json_text.h"

namespace kiran::cli {
namespace {

bool Continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// What a byte starts, for the runs of text that stand in a JSON string as they
// are. Most characters of a listing are Japanese: three bytes with a lead that
// allows every continuation byte (E1..EC, EE, EF); those are told at once.
enum class Lead : std::uint8_t { kLookCloser, kAscii, kOfTwo, kOfThree };

constexpr std::array<Lead, 256> MakeLeads() {
    std::array<Lead, 256> leads{};
    for (int byte = 0x20; byte < 0x80; ++byte) leads[byte] = Lead::kAscii;
    leads['"'] = Lead::kLookCloser;
    leads['\\'] = Lead::kLookCloser;
    for (int byte = 0xC2; byte <= 0xDF; ++byte) leads[byte] = Lead::kOfTwo;
    for (int byte = 0xE1; byte <= 0xEF; ++byte) leads[byte] = Lead::kOfThree;
    // Its second byte has a narrower range (no surrogates).
    leads[0xED] = Lead::kLookCloser;
    return leads;
}

constexpr std::array<Lead, 256> kLeads = MakeLeads();

// The end of the run from byte `at` on that needs no escape and is well-formed
// UTF-8 of the common kinds; the byte there needs a closer look.
std::size_t PlainRunEnd(std::string_view utf8, std::size_t at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    while (at < size) {
        switch (kLeads[bytes[at]]) {
            case Lead::kAscii:
                ++at;
                continue;
            case Lead::kOfTwo:
                if (at + 1 < size && Continues(bytes[at + 1])) {
                    at += 2;
                    continue;
                }
                return at;
            case Lead::kOfThree:
                if (at + 2 < size && Continues(bytes[at + 1]) && Continues(bytes[at + 2])) {
                    at += 3;
                    continue;
                }
                return at;
            case Lead::kLookCloser:
                return at;
        }
    }
    return at;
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
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = PlainRunEnd(utf8, at);
        out.append(utf8.data() + at, end - at);
        if (end == utf8.size()) return;
        at = end;
        const auto c = static_cast<unsigned char>(utf8[at]);
        if (c < 0x80) {
            AppendEscaped(c, out);
            ++at;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(utf8, at);
        if (length == 0) {
            out += "\\ufffd";
            ++at;
        } else {
            out.append(utf8.data() + at, length);
            at += length;
        }
    }
}

void AppendNumber(int number, std::string& out) {
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, end.ptr);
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

}  // namespace

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    AppendStringBody(utf8, out);
    return out + "\"";
}

namespace {

// A quoted JSON string of Windows-31J text, decoded straight into `out`; only
// text that needs an escape goes through `scratch`.
void AppendDecodedString(std::string_view sjis, SjisDecoder& decoder, std::string& scratch,
                         std::string& out) {
    out += '"';
    const std::size_t start = out.size();
    decoder.Append(sjis, out);
    const std::string_view decoded = std::string_view(out).substr(start);
    if (PlainRunEnd(decoded, 0) != decoded.size()) {
        scratch.assign(decoded);
        out.resize(start);
        AppendStringBody(scratch, out);
    }
    out += '"';
}

bool IsFormLine(std::string_view kind) { return kind == "G" || kind == "g"; }

// FNV-1a: short texts, spread well enough over a small table.
std::uint32_t TextHash(std::string_view text, std::uint32_t hash = 2166136261U) {
    for (const char byte : text) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619U;
    }
    return hash;
}

// The raw records of a spool: a kind byte, then for a row its text, for a
// finding its task, line, counted flag ('1' or '0'), kind and message. A text
// is its size (four bytes) and its bytes.
constexpr char kRawRow = 'R';
constexpr char kRawFinding = 'F';
// Room for the record that crosses the chunk's bound.
constexpr std::size_t kRawSlack = std::size_t{64} << 10;

void PutNumber(std::int32_t number, std::string& raw) {
    char bytes[sizeof number];
    std::memcpy(bytes, &number, sizeof number);
    raw.append(bytes, sizeof bytes);
}

void PutText(std::string_view text, std::string& raw) {
    PutNumber(static_cast<std::int32_t>(text.size()), raw);
    raw.append(text);
}

class RawReader {
  public:
    explicit RawReader(std::string_view raw) : raw_(raw) {}
    bool AtEnd() const { return at_ >= raw_.size(); }
    char Kind() { return raw_[at_++]; }
    std::int32_t Number() {
        std::int32_t number = 0;
        std::memcpy(&number, raw_.data() + at_, sizeof number);
        at_ += sizeof number;
        return number;
    }
    std::string_view Text() {
        const auto size = static_cast<std::size_t>(static_cast<std::uint32_t>(Number()));
        const std::string_view text = raw_.substr(at_, size);
        at_ += size;
        return text;
    }

  private:
    std::string_view raw_;
    std::size_t at_ = 0;
};

}  // namespace

void FindingJsonWriter::AppendHead(const FindingView& finding, std::string& out) {
    out += "{\"task\": \"";
    AppendStringBody(finding.task, out);
    out += "\", \"page\": ";
    if (finding.position <= 0) {
        out += "null, \"line\": null";
    } else if (IsFormLine(finding.kind)) {
        out += "null, \"line\": ";
        AppendNumber(finding.position, out);
    } else {
        const PagePosition where = PositionOf(finding.position);
        AppendNumber(where.page, out);
        out += ", \"line\": ";
        AppendNumber(where.line, out);
    }
}

void FindingJsonWriter::AppendTail(const FindingView& finding, std::string& out) {
    out += ", \"kind\": ";
    AppendDecodedString(finding.kind, decoder_, scratch_, out);
    out += ", \"message\": ";
    AppendDecodedString(finding.message, decoder_, scratch_, out);
    out += finding.counted ? ", \"counted\": true}" : ", \"counted\": false}";
}

void FindingJsonWriter::Append(const FindingView& finding, std::string& out) {
    const bool formLine = IsFormLine(finding.kind);
    if (!headJson_.empty() && finding.position == headPosition_ && formLine == headFormLine_ &&
        finding.task == headTask_) {
        out += headJson_;
    } else {
        const std::size_t start = out.size();
        AppendHead(finding, out);
        headTask_.assign(finding.task);
        headPosition_ = finding.position;
        headFormLine_ = formLine;
        headJson_.assign(out, start);
    }

    const std::string_view kind = finding.kind;
    const std::string_view message = finding.message;
    if (kind.size() + message.size() > kLongestKept) {
        AppendTail(finding, out);
        return;
    }
    const std::uint32_t hash = TextHash(message, TextHash(kind)) ^ (finding.counted ? 1U : 0U);
    Tail& tail = tails_[hash % kTails];
    const std::string_view kept(tail.sjis);
    if (!tail.json.empty() && tail.counted == finding.counted && tail.kindSize == kind.size() &&
        kept.substr(0, tail.kindSize) == kind && kept.substr(tail.kindSize) == message) {
        out += tail.json;
        return;
    }
    const std::size_t start = out.size();
    AppendTail(finding, out);
    tail.sjis.assign(kind);
    tail.sjis.append(message);
    tail.kindSize = kind.size();
    tail.counted = finding.counted;
    tail.json.assign(out, start);
}

void JsonReportStream::Begin() {
    out_ << "[\n";
    first_ = true;
}

bool JsonReportStream::WriteObject(const FileReport& report, SpillBuffer* findings,
                                   SpillBuffer* listing) {
    if (!first_) out_ << ",\n";
    first_ = false;
    out_ << ObjectHead(report, report.errorCount);
    bool readBack = true;
    const bool noFindings = findings == nullptr || findings->Empty();
    if (findings != nullptr) readBack = findings->CopyTo(out_, outFd_);
    out_ << (noFindings ? "]" : "\n  ]") << ", \"listing\": \"";
    if (listing != nullptr) readBack = listing->CopyTo(out_, outFd_) && readBack;
    out_ << "\"}";
    return readBack;
}

void JsonReportStream::Write(const FileReport& report) { WriteObject(report, nullptr, nullptr); }

void JsonReportStream::End() { out_ << (first_ ? "]\n" : "\n]\n"); }

JsonFileSpool::JsonFileSpool(std::size_t memoryBytes, std::size_t chunkBytes)
    : chunkBytes_(chunkBytes), findings_(memoryBytes), listing_(memoryBytes) {
    raw_.reserve(chunkBytes_ + kRawSlack);
}

JsonFileSpool::~JsonFileSpool() { FinishFormatting(); }

void JsonFileSpool::Add(const FindingView& finding) {
    if (finding.counted) ++errorCount_;
    raw_ += kRawFinding;
    PutText(finding.task, raw_);
    PutNumber(finding.position, raw_);
    raw_ += finding.counted ? '1' : '0';
    PutText(finding.kind, raw_);
    PutText(finding.message, raw_);
    HandOverWhenFull();
}

void JsonFileSpool::AddListingRow(std::string_view utf8Row) {
    raw_ += kRawRow;
    PutText(utf8Row, raw_);
    HandOverWhenFull();
}

void JsonFileSpool::FinishFormatting() {
    if (formatted_.valid()) formatted_.get();
}

void JsonFileSpool::HandOver() {
    FinishFormatting();
    formatting_.swap(raw_);
    raw_.clear();
    raw_.reserve(chunkBytes_ + kRawSlack);
    try {
        formatted_ = std::async(std::launch::async, [this] { Format(formatting_); });
    } catch (const std::system_error&) {
        // No thread to be had: formatted here and now.
        Format(formatting_);
    }
}

void JsonFileSpool::Format(std::string_view raw) {
    RawReader records(raw);
    while (!records.AtEnd()) {
        if (records.Kind() == kRawRow) {
            const std::string_view row = records.Text();
            listing_.Append([row](std::string& out) { AppendStringBody(row, out); });
            continue;
        }
        FindingView finding{};
        finding.task = records.Text();
        finding.position = records.Number();
        finding.counted = records.Kind() == '1';
        finding.kind = records.Text();
        finding.message = records.Text();
        findings_.Append([&](std::string& out) {
            out += findingCount_++ == 0 ? "\n    " : ",\n    ";
            findingJson_.Append(finding, out);
        });
    }
}

void JsonFileSpool::Clear() {
    // The erased listing's rows and findings are void, as in a stored listing.
    FinishFormatting();
    raw_.clear();
    findingCount_ = 0;
    errorCount_ = 0;
    findings_.Clear();
    listing_.Clear();
}

bool JsonFileSpool::Ok() {
    FinishFormatting();
    return !failed_ && findings_.Ok() && listing_.Ok();
}

std::uint64_t JsonFileSpool::SpilledBytes() {
    FinishFormatting();
    return findings_.SpilledBytes() + listing_.SpilledBytes();
}

void JsonFileSpool::WriteTo(JsonReportStream& stream, const FileReport& report) {
    FinishFormatting();
    Format(raw_);
    raw_.clear();
    FileReport counted = report;
    counted.errorCount = errorCount_;
    if (!stream.WriteObject(counted, &findings_, &listing_)) failed_ = true;
}

}  // namespace kiran::cli
