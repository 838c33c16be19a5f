/*
 * Writes a check run as a JSON array with one object per file, where findings and listing may come
 * from spill buffers instead of the report. A spool copies findings and rows into raw chunks,
 * formatting callbacks turn these into JSON text in two spill buffers, and WriteTo puts the
 * finished text between the object's head and its closing brackets. The stream's first_ flag, set
 * by Begin, decides where commas go, so Begin comes before the objects and End after them.
 */
#include "listing/json_report.h"

#include <cstdint>
#include <cstring>

#include "listing/finding_records.h"
#include "listing/json_text.h"

namespace kiran::listing {
namespace {

std::string Quote(std::string_view utf8) { return JsonString(utf8); }

// The object's text up to its findings.
std::string ObjectHead(const FileReport& report, int errorCount) {
    // The error key is left out when the text is empty, and the head ends inside the open findings
    // array, which WriteObject must close.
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

// A listing row on its way to its JSON form: its size (four bytes) and its bytes.
constexpr std::size_t kRowHead = sizeof(std::uint32_t);

// `at` must have room for kRowHead plus the row's size; a three-byte row takes seven bytes. memcpy
// is used because the target need not be aligned for a 32-bit integer.
void PutRow(std::string_view row, char* at) {
    const auto size = static_cast<std::uint32_t>(row.size());
    std::memcpy(at, &size, sizeof size);
    std::memcpy(at + sizeof size, row.data(), row.size());
}

// Moves `at` past the row, to the next size field or the chunk's end. The returned view points
// into `raw` and holds only as long as that chunk does.
std::string_view ReadRow(std::string_view raw, std::size_t& at) {
    std::uint32_t size = 0;
    std::memcpy(&size, raw.data() + at, sizeof size);
    const std::string_view row = raw.substr(at + sizeof size, size);
    at += sizeof size + size;
    return row;
}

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
    // CopyTo stands before readBack so that the listing is still copied when the findings failed
    // to read back.
    if (listing != nullptr) readBack = listing->CopyTo(out_, outFd_) && readBack;
    out_ << "\"}";
    return readBack;
}

void JsonReportStream::Write(const FileReport& report) { WriteObject(report, nullptr, nullptr); }

void JsonReportStream::ContinueWithObject() {
    if (!first_) out_ << ",\n";
    first_ = false;
}

// After an object the line is still open, so a newline precedes the bracket; a run without objects
// gives "[", then "]" on the next line.
void JsonReportStream::End() { out_ << (first_ ? "]\n" : "\n]\n"); }

JsonFileSpool::JsonFileSpool(std::size_t memoryBytes, std::size_t chunkBytes)
    : findings_(memoryBytes),
      listing_(memoryBytes),
      rawFindings_(chunkBytes, [this](std::string_view raw) { FormatFindings(raw); }),
      rawRows_(chunkBytes, [this](std::string_view raw) { FormatRows(raw); }) {}

JsonFileSpool::~JsonFileSpool() = default;

void JsonFileSpool::Add(const FindingView& finding) {
    if (finding.counted) ++errorCount_;
    findingRecorder_.Record(finding, rawFindings_);
    rawFindings_.HandOverWhenFull();
}

void JsonFileSpool::AddListingRow(std::string_view utf8Row) {
    PutRow(utf8Row, rawRows_.Room(kRowHead + utf8Row.size()));
    rawRows_.HandOverWhenFull();
}

void JsonFileSpool::FormatRows(std::string_view raw) {
    for (std::size_t at = 0; at < raw.size();) {
        const std::string_view row = ReadRow(raw, at);
        // Rows are joined with nothing between them: their own line feeds, escaped, separate them
        // inside the one listing string.
        listing_.Append([row](std::string& out) { AppendJsonStringBody(row, out); });
    }
}

void JsonFileSpool::FormatFindings(std::string_view raw) {
    for (std::size_t at = 0; at < raw.size();) {
        const FindingView finding = findingReader_.Read(raw, at);
        findings_.Append([&](std::string& out) {
            // The comma goes before every finding but the first, so no trailing comma has to be
            // removed at the end.
            out += findingCount_++ == 0 ? "\n    " : ",\n    ";
            findingJson_.Append(finding, out);
        });
    }
}

void JsonFileSpool::ClearFindings() {
    // Raw records are dropped before the formatted side is reset, and the count returns to zero so
    // that the next finding again starts the array without a comma.
    rawFindings_.Discard();
    findingRecorder_.Forget();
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
    // The formatting must end first, since appends still under way could change what the buffers
    // report.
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
    // The spool's own count replaces the one in `report`, which is copied so that the caller's
    // stays as it was.
    counted.errorCount = errorCount_;
    if (!stream.WriteObject(counted, &findings_, &listing_)) failed_ = true;
}

}  // namespace kiran::listing
