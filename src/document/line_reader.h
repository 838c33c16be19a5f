// Sequential reading of a working text, one line at a time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace kiran {

// One pass over a file. Lines end at CR LF or at a lone LF; a last line
// without a line end is still a line. The line is returned without its end.
// Only one line and a fixed read buffer are held, whatever the file's size.
class LineReader {
  public:
    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens the file for reading (OpenPass); false when it cannot be opened.
    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    void Close();

    // True when no line is left.
    bool AtEnd();

    // Reads the next line into `line`; false at end of file.
    bool ReadLine(std::string& line);

    // True when a read failed (as opposed to reaching the end).
    bool Failed() const { return failed_; }

  private:
    bool Fill();

    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    bool failed_ = false;
};

// True when the first `limit` bytes of the file hold a NUL byte, which no
// Shift-JIS text has: the file is not a text at all.
bool StartsWithBinaryData(const std::string& path, std::size_t limit = 1 << 16);

// The longest line a document may have, in bytes: far beyond any real
// paragraph, and small enough that holding it stays cheap.
inline constexpr std::size_t kMaxLineBytes = std::size_t{4} << 20;

// True when a line of the file (without its line end) is longer than
// `limitBytes` bytes. Reads the file in blocks; no line is held.
bool HasLineLongerThan(const std::string& path, std::size_t limitBytes);

// Byte size of a file; -1 when it cannot be read.
std::int64_t FileByteSize(const std::string& path);

}  // namespace kiran
