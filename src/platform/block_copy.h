// Copying a file block by block, so that memory stays the same whatever its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kiran {

// Block size of copies (the Ichitaro 3 route's and the office program's text).
inline constexpr std::size_t kCopyBlockBytes = 64000;

struct BlockCopy {
    bool done = false;
    std::uint64_t bytes = 0;  // bytes copied
};

// Copies `from` into a new file `to` in whole blocks, then the remainder,
// through a SafeSave without syncs (the copies are working texts): `to` holds
// the whole copy or, on a failed read or write, nothing, so a half copy never
// passes for the text.
BlockCopy CopyFileInBlocks(const std::string& from, const std::string& to,
                           std::size_t blockBytes = kCopyBlockBytes);

}  // namespace kiran
