// The .docx reader on arbitrary bytes. The first byte chooses what the rest
// is: a whole package (even) or its body part alone (odd). Whatever it is, the
// reader ends within its limits, gives one working-text line per line read,
// and a body saved again reads back as the same lines.
#include <sstream>

#include "document/docx_input.h"
#include "fuzz_support.h"

namespace {

std::vector<std::string> Texts(const kiran::DocxBody& body) {
    std::vector<std::string> texts;
    for (const kiran::DocxLine& line : body.lines) {
        std::string text = line.text;
        // A carriage return written out comes back as a line feed.
        for (char& c : text) c = c == '\r' ? '\n' : c;
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kiran;
    if (size == 0) return 0;
    const std::string_view bytes = fuzz::AsText(data + 1, size - 1);
    DocxLimits limits;
    limits.maxEntries = 64;
    limits.maxPartBytes = 1 << 20;
    DocxFault fault = DocxFault::kNone;
    std::unique_ptr<DocxBody> body;
    if (data[0] % 2 == 0) {
        const std::optional<DocxPackage> package = DocxPackage::OpenBytes(bytes, fault, limits);
        if (package) body = ReadDocxBody(*package, fault);
    } else {
        body = ParseDocxBody(std::string(bytes), fault);
    }
    if (!body) {
        KIRAN_FUZZ_CHECK(fault != DocxFault::kNone);
        return 0;
    }
    std::ostringstream out;
    UnicodeSource unicode;
    DocxSource source;
    KIRAN_FUZZ_CHECK(WriteDocxWorkingText(*body, out, unicode, source));
    const std::string text = out.str();
    std::size_t lineEnds = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++lineEnds;
    KIRAN_FUZZ_CHECK(lineEnds == body->lines.size());
    KIRAN_FUZZ_CHECK(source.paragraphOfLine.size() == body->lines.size());

    const std::unique_ptr<DocxBody> again = ParseDocxBody(SaveDocxBody(*body), fault);
    KIRAN_FUZZ_CHECK(again != nullptr);
    KIRAN_FUZZ_CHECK(Texts(*again) == Texts(*body));
    return 0;
}
