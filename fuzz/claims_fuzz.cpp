// The claims analysis with its diagram on arbitrary bytes, after the format
// check that counts the claims.
#include "checks/claims/claims_analysis.h"
#include "checks/format/format_check.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kiran;
    const std::string path = fuzz::ScratchFolder().File("SPEC.TXT");
    fuzz::WriteFileBytes(path, fuzz::AsText(data, size));
    fuzz::TaskRun run(path);
    run.state.run.taskFlags[kTaskFormatCheck] = 1;
    run.state.run.taskFlags[kTaskClaims] = 1;
    TaskContext context = run.Context();
    FormatCheck(context);
    AnalyzeClaims(context);
    return 0;
}
