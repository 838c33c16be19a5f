// The settings reader on arbitrary bytes. Whatever it reads is saved whole,
// and saving what was read back gives the same file.
#include "fuzz_support.h"
#include "session/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kiran;
    const fuzz::Scratch& scratch = fuzz::ScratchFolder();
    scratch.Clear();
    const std::string path = SettingsFilePath(scratch.Path());
    fuzz::WriteFileBytes(path, fuzz::AsText(data, size));
    ProgramState first;
    first.dataFolder = scratch.Path();
    LoadSettings(first);
    KIRAN_FUZZ_CHECK(SaveSettings(first));
    const std::string saved = fuzz::ReadFileBytes(path);
    ProgramState second;
    second.dataFolder = scratch.Path();
    KIRAN_FUZZ_CHECK(LoadSettings(second) == SettingsSource::kRead);
    KIRAN_FUZZ_CHECK(SaveSettings(second));
    KIRAN_FUZZ_CHECK(fuzz::ReadFileBytes(path) == saved);
    return 0;
}
