// The spill buffer gives back every byte in order, from memory, from its
// temporary file, and straight to a file descriptor.
#include "listing/spill_buffer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace kiran::listing {
namespace {

std::string Pieces(int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += "piece " + std::to_string(i) + "\n";
    return all;
}

void Fill(SpillBuffer& buffer, int count) {
    for (int i = 0; i < count; ++i) {
        buffer.Append([i](std::string& out) { out += "piece " + std::to_string(i) + "\n"; });
    }
}

std::string FileText(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char block[4096];
    std::size_t read = 0;
    while ((read = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, read);
    return text;
}

TEST(SpillBuffer, GivesBackEveryByteInOrder) {
    const std::string expected = Pieces(2000);
    // A bound above, at and far below the whole; Clear drops what came before.
    for (const std::size_t memoryBytes : {expected.size() + 1, expected.size(), std::size_t{64}}) {
        SpillBuffer buffer(memoryBytes);
        Fill(buffer, 300);
        buffer.Clear();
        EXPECT_TRUE(buffer.Empty());
        Fill(buffer, 2000);
        EXPECT_EQ(buffer.SpilledBytes() > 0, memoryBytes <= expected.size()) << memoryBytes;

        std::ostringstream out;
        EXPECT_TRUE(buffer.CopyTo(out));
        EXPECT_EQ(out.str(), expected) << memoryBytes;
        EXPECT_TRUE(buffer.Ok());
    }
}

TEST(SpillBuffer, SpilledPartGoesToTheDescriptorOrThroughTheStream) {
    const std::string expected = Pieces(2000);
    // A file takes the spilled part itself; a descriptor open for reading only
    // refuses it, and the stream gets all.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const int readOnly = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(readOnly, 0);
    struct Case {
        int fd;
        bool fileTakesSpill;
    };
    for (const Case c : {Case{::fileno(file), true}, Case{readOnly, false}}) {
        SpillBuffer buffer(100);
        Fill(buffer, 2000);
        std::ostringstream out;
        EXPECT_TRUE(buffer.CopyTo(out, c.fd));
        const std::string direct = c.fileTakesSpill ? FileText(file) : "";
        EXPECT_EQ(direct.size(), c.fileTakesSpill ? buffer.SpilledBytes() : 0);
        EXPECT_EQ(direct + out.str(), expected);
    }
    ::close(readOnly);
    std::fclose(file);
}

TEST(SpillBuffer, TruncationForgetsTheTailInMemoryOrInTheFile) {
    const std::string head = Pieces(50);
    // The cut in the memory part, and in the part already in the file.
    for (const std::size_t memoryBytes : {std::size_t{1} << 20, std::size_t{64}}) {
        SpillBuffer buffer(memoryBytes);
        Fill(buffer, 50);
        const std::uint64_t cut = buffer.Size();
        EXPECT_EQ(cut, head.size());
        Fill(buffer, 500);
        buffer.TruncateTo(cut);
        EXPECT_EQ(buffer.Size(), cut);
        buffer.Append([](std::string& out) { out += "after the cut\n"; });
        std::ostringstream out;
        EXPECT_TRUE(buffer.CopyTo(out));
        EXPECT_EQ(out.str(), head + "after the cut\n") << memoryBytes;
    }
}

}  // namespace
}  // namespace kiran::listing
