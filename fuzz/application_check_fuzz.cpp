// The application-form check on an arbitrary form beside a fixed specification.
#include "forms/application_check.h"
#include "fuzz_support.h"

// Writes the input as the form once, then checks it under two document kinds, each in a fresh
// TaskRun so that no result state carries over from the first pass.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kiran;
    const fuzz::Scratch& scratch = fuzz::ScratchFolder();
    const std::string spec = scratch.File("SPECM.TXT");
    const std::string form = scratch.File("SPECG.TXT");
    fuzz::WriteFileBytes(form, fuzz::AsText(data, size));
    for (const int kind : {int{kDocDescription}, kDocDescription | kDocUtilityModel}) {
        fuzz::TaskRun run(spec);
        run.state.generation.generatedPath = form;
        // No format check runs first here, so the title, claim count and document kind are set by
        // hand.
        run.result.summary.inventionTitle = "\x8E\x50";  // 傘
        run.result.summary.claimCount = 5;
        run.result.summary.docKind = kind;
        TaskContext context = run.Context();
        CheckApplication(context);
    }
    return 0;
}
