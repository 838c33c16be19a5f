/*
 * Copies small files with a block of seven bytes and compares the result byte for byte, then
 * checks that a source that cannot be read leaves no target behind.
 */
#include "platform/block_copy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/sjis_files.h"

namespace kiran {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

TEST(BlockCopy, CopiesEverySizeAroundTheBlockWhole) {
    constexpr std::size_t kBlock = 7;
    TempDir dir;
    // Empty, around one block, and 26 = 3 * 7 + 5, which ends in a partial block.
    for (const std::size_t size : {0u, 1u, 6u, 7u, 8u, 26u}) {
        SCOPED_TRACE(size);
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>(i * 37));
        WriteBytes(dir.File("from"), bytes);
        // Longer than each source, so a target that was not cut to length would show its old tail.
        WriteBytes(dir.File("to"), "an older, longer text than any copied here");
        const BlockCopy copy = CopyFileInBlocks(dir.File("from"), dir.File("to"), kBlock);
        EXPECT_TRUE(copy.done);
        EXPECT_EQ(copy.bytes, size);
        EXPECT_EQ(ReadBytes(dir.File("to")), bytes);
    }
}

TEST(BlockCopy, AFailedReadLeavesNoCopy) {
    TempDir dir;
    // A folder opens but cannot be read; a missing file does not open.
    for (const std::string& from : {dir.Path(), dir.File("missing")}) {
        EXPECT_FALSE(CopyFileInBlocks(from, dir.File("to")).done);
        EXPECT_FALSE(std::filesystem::exists(dir.File("to")));
    }
}

}  // namespace
}  // namespace kiran
