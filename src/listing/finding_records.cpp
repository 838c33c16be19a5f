/*
 * Packs findings into chunks of bytes and reads them back. Recorder and reader each remember the
 * last task and code, so a reader has to take the records in the order they were written; skipping
 * one could give later findings the wrong names. Numbers are copied in the machine's own byte
 * order.
 */
#include "listing/finding_records.h"

#include <cstdint>
#include <cstring>

namespace kiran::listing {
namespace {

constexpr std::size_t kSizeBytes = sizeof(std::uint32_t);
constexpr char kCounted = 1;
constexpr char kSameTaskAndCode = 2;

char* PutNumber(std::int32_t number, char* at) {
    // Copied bytewise because texts of any length come before it, so `at` need not be aligned.
    std::memcpy(at, &number, sizeof number);
    return at + sizeof number;
}

char* PutText(std::string_view text, char* at) {
    at = PutNumber(static_cast<std::int32_t>(text.size()), at);
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

std::int32_t Number(std::string_view chunk, std::size_t& at) {
    std::int32_t number = 0;
    std::memcpy(&number, chunk.data() + at, sizeof number);
    at += sizeof number;
    return number;
}

std::string_view Text(std::string_view chunk, std::size_t& at) {
    // Through uint32_t first, so that a size stored as a negative number isn't sign-extended into
    // a huge size_t.
    const auto size = static_cast<std::size_t>(static_cast<std::uint32_t>(Number(chunk, at)));
    const std::string_view text = chunk.substr(at, size);
    at += size;
    return text;
}

}  // namespace

void FindingRecorder::Record(const FindingView& finding, ChunkHandOff& records) {
    const bool same = known_ && finding.task == task_ && finding.code == code_;
    // Has to match the bytes written below: flags, position and two sizes, then the texts. A
    // one-byte kind and a ten-byte message in a run take 12 + 1 + 1 + 10 = 24 bytes.
    std::size_t size = 3 * kSizeBytes + 1 + finding.kind.size() + finding.message.size();
    if (!same) size += 2 * kSizeBytes + finding.task.size() + finding.code.size();
    char* at = records.Room(size);
    *at++ = static_cast<char>((finding.counted ? kCounted : 0) | (same ? kSameTaskAndCode : 0));
    if (!same) {
        at = PutText(finding.task, at);
        at = PutText(finding.code, at);
        task_.assign(finding.task);
        code_.assign(finding.code);
        known_ = true;
    }
    at = PutNumber(finding.position, at);
    at = PutText(finding.kind, at);
    PutText(finding.message, at);
}

FindingView FindingReader::Read(std::string_view chunk, std::size_t& at) {
    const char flags = chunk[at++];
    if ((flags & kSameTaskAndCode) == 0) {
        // Copied out of the chunk, since records in a later chunk may still rely on these names.
        task_.assign(Text(chunk, at));
        code_.assign(Text(chunk, at));
    }
    FindingView finding{};
    finding.task = task_;
    finding.code = code_;
    finding.position = Number(chunk, at);
    finding.counted = (flags & kCounted) != 0;
    finding.kind = Text(chunk, at);
    finding.message = Text(chunk, at);
    return finding;
}

}  // namespace kiran::listing
