// The HTML normaliser on arbitrary bytes, and the write-back of its working
// text as the HTML copy beside the document.
#include "checks/html/html_output.h"
#include "document/html_normalizer.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kiran;
    const fuzz::Scratch& scratch = fuzz::ScratchFolder();
    scratch.Clear();
    const std::string source = scratch.File("SPEC.HTM");
    const std::string work = scratch.File("SPEC.$$$");
    fuzz::WriteFileBytes(source, fuzz::AsText(data, size));
    const HtmlNormalization normalized = NormalizeHtml(source, work);
    KIRAN_FUZZ_CHECK(normalized.paragraphStarts <= kMaxParagraphTags);
    if (normalized.status != HtmlNormalization::Status::kDone) return 0;
    fuzz::TaskRun run(source);
    run.result.workFile = work;
    run.result.htmlInput = true;
    run.result.convertedInput = true;
    KIRAN_FUZZ_CHECK(WriteConvertedOutput(run.Context()));
    // The document itself is never touched.
    KIRAN_FUZZ_CHECK(fuzz::ReadFileBytes(source) == fuzz::AsText(data, size));
    return 0;
}
