/*
 * Passes a file block by block through a SafeSave, committed only once reading ended at end of
 * file.
 */
#include "platform/block_copy.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/safe_save.h"

namespace kiran {

BlockCopy CopyFileInBlocks(const std::string& from, const std::string& to, std::size_t blockBytes) {
    BlockCopy copy;
    std::ifstream in(from, std::ios::binary);
    SafeSave out(to);
    out.SkipSync();
    // A block of 0 bytes would never reach the end of file and loop forever.
    std::vector<char> block(std::max<std::size_t>(blockBytes, 1));
    bool ok = static_cast<bool>(in) && out.Ok();
    while (ok) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::streamsize got = in.gcount();
        if (got > 0) ok = out.Write(std::string_view(block.data(), static_cast<std::size_t>(got)));
        if (ok) copy.bytes += static_cast<std::uint64_t>(got);
        if (!in) {
            // A short last read sets both eof and fail, so only a stop without eof is an error:
            // 150000 bytes end with a read of 22000.
            ok = ok && in.eof();
            break;
        }
    }
    copy.done = ok && out.Commit();
    if (!copy.done) {
        std::error_code error;
        std::filesystem::remove(to, error);
    }
    return copy;
}

}  // namespace kiran
