// The whole format check on arbitrary bytes, under each layout profile.
#include "checks/format/format_check.h"
#include "fuzz_support.h"

// Writes the input to one file and checks it three times, once per layout profile, each in a fresh
// TaskRun so that the results of one pass cannot colour the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kiran;
    const std::string path = fuzz::ScratchFolder().File("SPEC.TXT");
    fuzz::WriteFileBytes(path, fuzz::AsText(data, size));
    for (const LayoutProfile profile :
         {LayoutProfile::kAuto, LayoutProfile::kOld, LayoutProfile::kCurrent}) {
        fuzz::TaskRun run(path);
        run.state.run.taskFlags[kTaskFormatCheck] = 1;
        run.state.settings.layoutProfile = profile;
        TaskContext context = run.Context();
        FormatCheck(context);
    }
    return 0;
}
