/*
 * Copies through one fixed buffer and deletes the target unless the reads, the writes and the last
 * flush all succeed.
 */
#include "platform/block_copy.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace kiran {

BlockCopy CopyFileInBlocks(const std::string& from, const std::string& to, std::size_t blockBytes) {
    BlockCopy copy;
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    // A block of zero bytes would read nothing, never reach the end and loop for ever.
    std::vector<char> block(std::max<std::size_t>(blockBytes, 1));
    bool ok = static_cast<bool>(in) && static_cast<bool>(out);
    while (ok) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::streamsize got = in.gcount();
        if (got > 0) ok = static_cast<bool>(out.write(block.data(), got));
        if (ok) copy.bytes += static_cast<std::uint64_t>(got);
        // The short last read sets the fail bit too, so eof tells a normal end from an error;
        // 130000 bytes go as 64000, 64000 and 2000.
        if (!in) {
            ok = ok && in.eof();
            break;
        }
    }
    out.flush();
    copy.done = ok && static_cast<bool>(out);
    if (!copy.done) {
        out.close();
        std::error_code error;
        std::filesystem::remove(to, error);
    }
    return copy;
}

}  // namespace kiran
