// The party-file reader on arbitrary bytes. What it reads is written back
// whole, and reading that again gives the same records.
#include "forms/party_files.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kiran;
    const fuzz::Scratch& scratch = fuzz::ScratchFolder();
    scratch.Clear();
    const std::string path = PartyFilePath(scratch.Path(), kApplicants);
    fuzz::WriteFileBytes(path, fuzz::AsText(data, size));
    const std::vector<PartyRecord> records = ReadPartyFile(path);
    const std::string text = PartyFileText(records);
    if (!WritePartyFile(path, records)) {
        // Refused (a field it cannot store): the file stays as it was.
        KIRAN_FUZZ_CHECK(fuzz::ReadFileBytes(path) == fuzz::AsText(data, size));
        return 0;
    }
    KIRAN_FUZZ_CHECK(fuzz::ReadFileBytes(path) == text);
    KIRAN_FUZZ_CHECK(PartyFileText(ReadPartyFile(path)) == text);
    return 0;
}
