/*
 * Splits a file into lines read through one buffer, and answers separate questions about a file's
 * content and size. Unread bytes lie between start_ and end_; ReadLine searches them for a LF, and
 * Fill brings more when they run out first. A read error ends the lines just as the end of the
 * file does, so a caller tells the two apart with Failed after its loop.
 */
#include "document/line_reader.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace kiran {
namespace {
constexpr std::size_t kBufferSize = 1 << 16;
}

LineReader::~LineReader() { Close(); }

bool LineReader::Open(const std::string& path) {
    Close();
    std::error_code error;
    // On POSIX systems fopen can succeed on a directory, and only the later reads fail.
    if (std::filesystem::is_directory(path, error)) return false;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) return false;
    buffer_.resize(kBufferSize);
    start_ = end_ = 0;
    eof_ = failed_ = false;
    return true;
}

void LineReader::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

// Moves the unread bytes to the front of the buffer, so earlier offsets and pointers into it no
// longer hold after a call.
bool LineReader::Fill() {
    if (file_ == nullptr || eof_) return false;
    if (start_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
    }
    // Still full after the move means one unfinished line takes the whole buffer, so it has to
    // grow.
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    end_ += got;
    // A short read is still used; only a read of nothing ends the file.
    if (got == 0) {
        eof_ = true;
        failed_ = std::ferror(file_) != 0;
        return false;
    }
    return true;
}

bool LineReader::AtEnd() {
    if (start_ < end_) return false;
    return !Fill();
}

bool LineReader::ReadLine(std::string& line) {
    line.clear();
    if (AtEnd()) return false;
    std::size_t scanFrom = start_;
    for (;;) {
        const char* base = buffer_.data();
        const void* found = std::memchr(base + scanFrom, '\n', end_ - scanFrom);
        if (found != nullptr) {
            const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(found) - base);
            std::size_t lineEnd = lf;
            // The test against start_ keeps an empty line from looking at the byte before it. A CR
            // that ends a last line without LF stays in the text.
            if (lineEnd > start_ && base[lineEnd - 1] == '\r') --lineEnd;
            line.assign(base + start_, lineEnd - start_);
            start_ = lf + 1;
            return true;
        }
        // Kept as a length because Fill shifts the data; the search then resumes at the new bytes
        // only.
        const std::size_t scanned = end_ - start_;
        if (!Fill()) {
            // Last line without a line end.
            line.assign(buffer_.data() + start_, end_ - start_);
            start_ = end_;
            return true;
        }
        scanFrom = start_ + scanned;
    }
}

bool StartsWithBinaryData(const std::string& path, std::size_t limit) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::vector<char> head(limit);
    const std::size_t got = std::fread(head.data(), 1, head.size(), file);
    std::fclose(file);
    return std::memchr(head.data(), '\0', got) != nullptr;
}

bool HasLineLongerThan(const std::string& path, std::size_t limitBytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::vector<char> block(kBufferSize);
    std::size_t lineBytes = 0;  // of the line read so far, a CR before its LF included
    char lastByte = '\0';
    bool tooLong = false;
    for (;;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), file);
        if (got == 0) {
            tooLong = lineBytes > limitBytes;  // the last line, without a line end
            break;
        }
        const char* at = block.data();
        const char* const end = at + got;
        while (at < end && !tooLong) {
            const auto* lf = static_cast<const char*>(std::memchr(at, '\n', end - at));
            const char* const runEnd = lf != nullptr ? lf : end;
            // Kept across blocks, so a CR that ends one block is still recognised when its LF
            // opens the next.
            if (runEnd > at) lastByte = runEnd[-1];
            lineBytes += static_cast<std::size_t>(runEnd - at);
            if (lf == nullptr) {
                // Only a CR that turns out to end the line may still come off.
                tooLong = lineBytes > limitBytes + 1;
                break;
            }
            // With a limit of 10, ten bytes and CR LF count 11 - 1 = 10 and pass. On an empty line
            // lastByte belongs to an earlier one, and subtracting would wrap below zero.
            tooLong = lineBytes - (lineBytes > 0 && lastByte == '\r' ? 1 : 0) > limitBytes;
            lineBytes = 0;
            at = lf + 1;
        }
        if (tooLong) break;
    }
    std::fclose(file);
    return tooLong;
}

// A path that is not a regular file, such as a directory, gives -1 as well.
std::int64_t FileByteSize(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return -1;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

}  // namespace kiran
