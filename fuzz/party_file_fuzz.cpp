// The party-file reader on arbitrary bytes. What it reads is written back
// whole, keeps its number of records, and a second save is the first again.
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
    // Reading trims each line, so blanks that ended the last field of a line
    // go with the first save; from then on saving changes nothing.
    const std::vector<PartyRecord> again = ReadPartyFile(path);
    KIRAN_FUZZ_CHECK(again.size() == records.size());
    KIRAN_FUZZ_CHECK(WritePartyFile(path, again));
    KIRAN_FUZZ_CHECK(PartyFileText(ReadPartyFile(path)) == PartyFileText(again));
    return 0;
}
