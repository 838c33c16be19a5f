#include "listing/finding_records.h"

#include <cstdint>
#include <cstring>

namespace kiran::listing {
namespace {

constexpr std::size_t kSizeBytes = sizeof(std::uint32_t);

char* PutNumber(std::int32_t number, char* at) {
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
    const auto size = static_cast<std::size_t>(static_cast<std::uint32_t>(Number(chunk, at)));
    const std::string_view text = chunk.substr(at, size);
    at += size;
    return text;
}

}  // namespace

void RecordFinding(const FindingView& finding, ChunkHandOff& records) {
    const std::size_t size = 5 * kSizeBytes + 1 + finding.task.size() + finding.code.size() +
                             finding.kind.size() + finding.message.size();
    char* at = records.Room(size);
    at = PutText(finding.task, at);
    at = PutText(finding.code, at);
    at = PutNumber(finding.position, at);
    *at++ = finding.counted ? '1' : '0';
    at = PutText(finding.kind, at);
    PutText(finding.message, at);
}

FindingView ReadFinding(std::string_view chunk, std::size_t& at) {
    FindingView finding{};
    finding.task = Text(chunk, at);
    finding.code = Text(chunk, at);
    finding.position = Number(chunk, at);
    finding.counted = chunk[at++] == '1';
    finding.kind = Text(chunk, at);
    finding.message = Text(chunk, at);
    return finding;
}

}  // namespace kiran::listing
