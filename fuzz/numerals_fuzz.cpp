// The reference-numeral check on arbitrary bytes, after the format check that
// leaves it the document's counts.
#include "checks/format/format_check.h"
#include "checks/numerals/numeral_check.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kiran;
    const std::string path = fuzz::ScratchFolder().File("SPEC.TXT");
    fuzz::WriteFileBytes(path, fuzz::AsText(data, size));
    for (const bool differencesOnly : {false, true}) {
        fuzz::TaskRun run(path);
        run.state.run.taskFlags[kTaskFormatCheck] = 1;
        run.state.run.taskFlags[kTaskNumeralCheck] = 1;
        run.state.run.taskFlags[kTaskDifferencesOnly] = differencesOnly ? 1 : 0;
        TaskContext context = run.Context();
        FormatCheck(context);
        NumeralCheck(context);
    }
    return 0;
}
