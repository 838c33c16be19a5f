#include "listing/json_report.h"

#include <cstdint>
#include <cstring>

#include "listing/json_text.h"

namespace kiran::listing {
namespace {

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
    AppendJsonStringBody(utf8, out);
    return out + "\"";
}

namespace {

// The raw records of a spool: for a row its text, for a finding its task,
// code, line, counted flag ('1' or '0'), kind and message. A text is its size
// (four bytes) and its bytes.

// Writes at `at` and returns the end of what was written.
char* PutNumber(std::int32_t number, char* at) {
    std::memcpy(at, &number, sizeof number);
    return at + sizeof number;
}

char* PutText(std::string_view text, char* at) {
    at = PutNumber(static_cast<std::int32_t>(text.size()), at);
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

constexpr std::size_t kTextHead = sizeof(std::int32_t);

class RawReader {
  public:
    explicit RawReader(std::string_view raw) : raw_(raw) {}
    bool AtEnd() const { return at_ >= raw_.size(); }
    char Byte() { return raw_[at_++]; }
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

void JsonReportStream::ContinueWithObject() {
    if (!first_) out_ << ",\n";
    first_ = false;
}

void JsonReportStream::End() { out_ << (first_ ? "]\n" : "\n]\n"); }

JsonFileSpool::JsonFileSpool(std::size_t memoryBytes, std::size_t chunkBytes)
    : findings_(memoryBytes),
      listing_(memoryBytes),
      rawFindings_(chunkBytes, [this](std::string_view raw) { FormatFindings(raw); }),
      rawRows_(chunkBytes, [this](std::string_view raw) { FormatRows(raw); }) {}

JsonFileSpool::~JsonFileSpool() = default;

void JsonFileSpool::Add(const FindingView& finding) {
    if (finding.counted) ++errorCount_;
    // One record written at once: a finding is written for nearly every numeral.
    const std::size_t size = 5 * kTextHead + 1 + finding.task.size() + finding.code.size() +
                             finding.kind.size() + finding.message.size();
    char* at = rawFindings_.Room(size);
    at = PutText(finding.task, at);
    at = PutText(finding.code, at);
    at = PutNumber(finding.position, at);
    *at++ = finding.counted ? '1' : '0';
    at = PutText(finding.kind, at);
    PutText(finding.message, at);
    rawFindings_.HandOverWhenFull();
}

void JsonFileSpool::AddListingRow(std::string_view utf8Row) {
    PutText(utf8Row, rawRows_.Room(kTextHead + utf8Row.size()));
    rawRows_.HandOverWhenFull();
}

void JsonFileSpool::FormatRows(std::string_view raw) {
    RawReader records(raw);
    while (!records.AtEnd()) {
        const std::string_view row = records.Text();
        listing_.Append([row](std::string& out) { AppendJsonStringBody(row, out); });
    }
}

void JsonFileSpool::FormatFindings(std::string_view raw) {
    RawReader records(raw);
    while (!records.AtEnd()) {
        FindingView finding{};
        finding.task = records.Text();
        finding.code = records.Text();
        finding.position = records.Number();
        finding.counted = records.Byte() == '1';
        finding.kind = records.Text();
        finding.message = records.Text();
        findings_.Append([&](std::string& out) {
            out += findingCount_++ == 0 ? "\n    " : ",\n    ";
            findingJson_.Append(finding, out);
        });
    }
}

void JsonFileSpool::ClearFindings() {
    rawFindings_.Discard();
    findingCount_ = 0;
    errorCount_ = 0;
    findings_.Clear();
}

void JsonFileSpool::ClearListingRows() {
    rawRows_.Discard();
    listing_.Clear();
}

void JsonFileSpool::Clear() {
    ClearFindings();
    ClearListingRows();
}

void JsonFileSpool::FinishFormatting() {
    rawFindings_.Finish();
    rawRows_.Finish();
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
    FileReport counted = report;
    counted.errorCount = errorCount_;
    if (!stream.WriteObject(counted, &findings_, &listing_)) failed_ = true;
}

}  // namespace kiran::listing
