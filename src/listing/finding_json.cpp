/*
 * Appends findings as JSON objects, each made of a head (task, code, page, line) that leaves the
 * object open and a tail (kind, message, counted) that closes it. The head is copied from the
 * finding before when it would come out the same, the tail from a table slot holding the same
 * texts. Appending changes both caches, so threads can't share a writer without a lock.
 */
#include "listing/finding_json.h"

#include <charconv>

#include "document/layout.h"
#include "listing/json_text.h"

namespace kiran::listing {
namespace {

void AppendNumber(int number, std::string& out) {
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, end.ptr);
}

// FNV-1a: short texts, spread well enough over a small table.
std::uint32_t TextHash(std::string_view text, std::uint32_t hash = 2166136261U) {
    for (const char byte : text) {
        // Without the cast, a byte from 0x80 up would be sign-extended where char is signed and
        // disturb the upper bits too.
        hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619U;
    }
    return hash;
}

}  // namespace

void FindingJsonWriter::AppendHead(const FindingView& finding, std::string& out) {
    out += "{\"task\": \"";
    AppendJsonStringBody(finding.task, out);
    out += "\", \"code\": \"";
    AppendJsonStringBody(finding.code, out);
    out += "\", \"page\": ";
    // A finding without a position still gets both keys, as null.
    if (finding.position <= 0) {
        out += "null, \"line\": null";
    } else if (IsFormLineKind(finding.kind)) {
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
    AppendJsonQuotedSjis(finding.kind, decoder_, scratch_, out);
    out += ", \"message\": ";
    AppendJsonQuotedSjis(finding.message, decoder_, scratch_, out);
    out += finding.counted ? ", \"counted\": true}" : ", \"counted\": false}";
}

void FindingJsonWriter::Append(const FindingView& finding, std::string& out) {
    const bool formLine = IsFormLineKind(finding.kind);
    // The head depends on the kind only through formLine: the same position gives a page for a
    // layout line but null for a form line.
    if (!headJson_.empty() && finding.position == headPosition_ && formLine == headFormLine_ &&
        finding.task == headTask_ && finding.code == headCode_) {
        out += headJson_;
    } else {
        const std::size_t start = out.size();
        AppendHead(finding, out);
        headTask_.assign(finding.task);
        headCode_.assign(finding.code);
        headPosition_ = finding.position;
        headFormLine_ = formLine;
        // Keeps only what this call appended, not the findings already in `out`.
        headJson_.assign(out, start);
    }

    const std::string_view kind = finding.kind;
    const std::string_view message = finding.message;
    if (kind.size() + message.size() > kLongestKept) {
        AppendTail(finding, out);
        return;
    }
    // The kind's hash seeds the message's. Flipping the lowest bit puts the counted and uncounted
    // forms of one text in neighbouring slots, so they don't evict each other.
    const std::uint32_t hash = TextHash(message, TextHash(kind)) ^ (finding.counted ? 1U : 0U);
    Tail& tail = tails_[hash % kTails];
    const std::string_view kept(tail.sjis);
    // The slot number alone proves nothing, as different texts can share it. Comparing kindSize
    // tells kind "G" with message "ab" from kind "Ga" with message "b".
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

}  // namespace kiran::listing
