// Renumbering on arbitrary bytes, with its promise checked: the backup holds
// the input byte for byte, and the new text differs from it only in paragraph
// numbers and in where lines break and blanks stand around them.
#include <filesystem>

#include "checks/renumber/renumber.h"
#include "common/sjis_text.h"
#include "document/alternate_name.h"
#include "fuzz_support.h"

namespace {

constexpr std::string_view kOpen = "\x81\x79";   // 【
constexpr std::string_view kClose = "\x81\x7A";  // 】
constexpr std::string_view kWideBlank = "\x81\x40";

bool IsWideDigit(std::string_view text, std::size_t at) {
    return at + 1 < text.size() && static_cast<unsigned char>(text[at]) == 0x82 &&
           static_cast<unsigned char>(text[at + 1]) >= 0x4F &&
           static_cast<unsigned char>(text[at + 1]) <= 0x58;
}

// Byte length of a paragraph-number tag at `at` in a line: a tag whose name
// starts with a wide digit (【０００１】, also a damaged 【０Ｌ３】), up to its
// 】 or, unclosed, to the line's end; 0 when none stands there.
std::size_t NumberTagLength(std::string_view line, std::size_t at) {
    if (line.compare(at, 2, kOpen) != 0 || !IsWideDigit(line, at + 2)) return 0;
    std::size_t end = at + 4;
    while (end < line.size() && line.compare(end, 2, kClose) != 0) {
        end += kiran::sjis::CharByteLength(line, end);
    }
    return std::min(end + 2, line.size()) - at;
}

// One line's part of the skeleton.
void AppendSkeleton(std::string_view line, std::string& kept) {
    for (std::size_t at = 0; at < line.size();) {
        if (const std::size_t tag = NumberTagLength(line, at); tag > 0) {
            at += tag;
            continue;
        }
        const std::size_t length = kiran::sjis::CharByteLength(line, at);
        const std::string_view character = line.substr(at, length);
        if (character != " " && character != kWideBlank) {
            kept.append(character);
        }
        at += length;
    }
}

// The text less its paragraph-number tags, line ends and blanks: what the
// renumbering must keep.
std::string Skeleton(std::string_view text) {
    std::string kept;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Lines end at CR LF or a lone LF, as the renumbering reads them.
        if (end < text.size() && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        AppendSkeleton(line, kept);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kiran;
    if (size == 0) return 0;
    const fuzz::Scratch& scratch = fuzz::ScratchFolder();
    scratch.Clear();
    const std::string document = scratch.File("SPEC.TXT");
    // The first byte chooses the layout and whether missing numbers are added.
    const std::string_view input = fuzz::AsText(data + 1, size - 1);
    fuzz::WriteFileBytes(document, input);
    fuzz::TaskRun run(document);
    run.state.run.taskFlags[kTaskRenumber] = 1;
    run.state.run.taskFlags[kTaskNewNumbers] = (data[0] & 1) != 0 ? 1 : 0;
    run.result.summary.layoutCurrent = (data[0] & 2) != 0;
    run.result.summary.docKind = kDocDescription;
    TaskContext context = run.Context();
    RenumberParagraphs(context);

    const std::string output = fuzz::ReadFileBytes(document);
    // A rewrite that changes nothing (or stops) leaves the document and makes no backup.
    const bool backedUp = std::filesystem::exists(FNameChange(document));
    KIRAN_FUZZ_CHECK(backedUp ? fuzz::ReadFileBytes(FNameChange(document)) == input
                              : output == input);
    KIRAN_FUZZ_CHECK(Skeleton(output) == Skeleton(input));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) {
        (void)entry;
        ++files;
    }
    KIRAN_FUZZ_CHECK(files == (backedUp ? 2 : 1));  // no staging file
    return 0;
}
