// UTF-8 and UTF-16 input on arbitrary bytes: the form recognised from the
// head agrees with the whole; the working text and the write-back are the
// same bytes whatever the chunk size; a document with nothing lost (every
// byte a character, LF line ends) comes back byte for byte.
#include <sstream>

#include "document/unicode_input.h"
#include "fuzz_support.h"

namespace {

using kiran::UnicodeForm;
using kiran::UnicodeSource;

struct Working {
    bool ok = false;
    std::string text;
    UnicodeSource source;
};

Working WorkingText(std::string_view bytes, UnicodeForm form, std::size_t chunk) {
    Working working;
    std::istringstream in{std::string(bytes)};
    std::ostringstream out;
    working.ok = kiran::WriteUnicodeWorkingText(in, form, out, working.source, chunk);
    working.text = out.str();
    return working;
}

std::string WrittenBack(const std::string& text, const UnicodeSource& source, std::size_t chunk) {
    std::istringstream in(text);
    std::string out;
    const bool ok = kiran::WriteLikeSource(
        in, source,
        [&out](std::string_view bytes) {
            out.append(bytes);
            return true;
        },
        chunk);
    KIRAN_FUZZ_CHECK(ok);
    return out;
}

bool SameSource(const UnicodeSource& a, const UnicodeSource& b) {
    if (a.crlf != b.crlf || a.replaced != b.replaced || a.invalidCount != b.invalidCount ||
        a.firstInvalidLine != b.firstInvalidLine ||
        a.unconvertible.size() != b.unconvertible.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.unconvertible.size(); ++i) {
        if (a.unconvertible[i].code != b.unconvertible[i].code ||
            a.unconvertible[i].layoutLine != b.unconvertible[i].layoutLine) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kiran;
    if (size < 2) return 0;
    // The first two bytes choose the chunk sizes; the rest is the document.
    const std::size_t small = 1 + data[0] % 7;
    const std::size_t other = 1 + data[1] * 13;
    const std::string_view bytes = fuzz::AsText(data + 2, size - 2);

    // The head alone, marked incomplete, never finds a form the whole text refutes by its mark.
    const UnicodeForm whole = DetectUnicodeForm(bytes, InputEncoding::kAuto, true);
    const std::size_t headBytes = bytes.size() / 2;
    const UnicodeForm head = DetectUnicodeForm(bytes.substr(0, headBytes), InputEncoding::kAuto,
                                               headBytes == bytes.size());
    if (whole == UnicodeForm::kUtf8Bom || whole == UnicodeForm::kUtf16Le ||
        whole == UnicodeForm::kUtf16Be) {
        KIRAN_FUZZ_CHECK(headBytes < 3 || head == whole);
    }
    const UnicodeForm form =
        whole == UnicodeForm::kNone ? DetectUnicodeForm(bytes, InputEncoding::kUtf8, true) : whole;
    if (form == UnicodeForm::kNone) return 0;

    const Working one = WorkingText(bytes, form, small);
    const Working two = WorkingText(bytes, form, other);
    const Working three = WorkingText(bytes, form, kUnicodeChunkBytes);
    KIRAN_FUZZ_CHECK(one.ok && two.ok && three.ok);
    KIRAN_FUZZ_CHECK(one.text == three.text && two.text == three.text);
    KIRAN_FUZZ_CHECK(SameSource(one.source, three.source) && SameSource(two.source, three.source));

    const std::string back = WrittenBack(three.text, three.source, kUnicodeChunkBytes);
    KIRAN_FUZZ_CHECK(WrittenBack(three.text, three.source, small) == back);
    KIRAN_FUZZ_CHECK(WrittenBack(three.text, three.source, other) == back);
    if (three.source.invalidCount == 0 && bytes.find('\r') == std::string_view::npos) {
        KIRAN_FUZZ_CHECK(back == bytes);
    }
    return 0;
}
