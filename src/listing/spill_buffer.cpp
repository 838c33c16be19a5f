#include "listing/spill_buffer.h"

#include <sys/sendfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

namespace kiran::listing {
namespace {

// Large blocks: a read or write per record would cost more than the record.
constexpr std::size_t kCopyBlockBytes = std::size_t{1} << 20;

// The room for the record that crosses the bound, so a part is allocated
// once (untouched pages cost no memory).
constexpr std::size_t kRecordSlack = std::size_t{64} << 10;

bool WriteAllAt(int fd, const char* data, std::size_t size, std::uint64_t offset) {
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
        offset += static_cast<std::uint64_t>(written);
    }
    return true;
}

}  // namespace

SpillBuffer::SpillBuffer(std::size_t memoryBytes)
    : memoryBytes_(std::max<std::size_t>(memoryBytes, 1)) {
    memory_.reserve(memoryBytes_ + kRecordSlack);
}

SpillBuffer::~SpillBuffer() {
    if (!writer_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // The part on its way to the file is written first: the thread reads it.
    writer_.join();
}

void SpillBuffer::Write() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;
        lock.unlock();
        const bool ok = WriteAllAt(writeFd_, writing_.data(), writing_.size(), writeOffset_);
        lock.lock();
        if (!ok) writeFailed_ = true;
        pending_ = false;
        changed_.notify_all();
    }
}

void SpillBuffer::FinishWrite() {
    if (!writer_.joinable()) return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pending_; });
    if (writeFailed_) failed_ = true;
    writeFailed_ = false;
}

void SpillBuffer::Spill() {
    FinishWrite();
    if (!file_ && !failed_) {
        file_.reset(std::tmpfile());
        if (!file_) failed_ = true;
    }
    if (failed_) {
        memory_.clear();
        return;
    }
    const int fd = ::fileno(file_.get());
    const std::uint64_t offset = spilled_;
    spilled_ += memory_.size();
    writing_.swap(memory_);
    memory_.clear();
    memory_.reserve(memoryBytes_ + kRecordSlack);
    if (!writer_.joinable()) {
        try {
            writer_ = std::thread([this] { Write(); });
        } catch (const std::system_error&) {
            // No thread to be had: written here and now.
            if (!WriteAllAt(fd, writing_.data(), writing_.size(), offset)) failed_ = true;
            return;
        }
    }
    {
        const std::lock_guard lock(mutex_);
        writeFd_ = fd;
        writeOffset_ = offset;
        pending_ = true;
    }
    changed_.notify_all();
}

void SpillBuffer::Clear() {
    FinishWrite();
    memory_.clear();
    spilled_ = 0;
    failed_ = false;
}

void SpillBuffer::TruncateTo(std::uint64_t size) {
    FinishWrite();
    if (size >= spilled_) {
        memory_.resize(std::min<std::size_t>(memory_.size(), size - spilled_));
    } else {
        memory_.clear();
        spilled_ = size;
    }
}

bool SpillBuffer::CopyTo(std::ostream& out, int outFd) {
    FinishWrite();
    if (failed_) return false;
    const int fd = spilled_ > 0 ? ::fileno(file_.get()) : -1;
    std::uint64_t offset = 0;
    if (spilled_ > 0 && outFd >= 0) {
        out.flush();
        // Whatever it cannot send (an output it does not take, a full disk) is
        // left to the copy below, which tells the output's failures from the file's.
        while (offset < spilled_) {
            auto at = static_cast<off_t>(offset);
            const ssize_t sent =
                ::sendfile(outFd, fd, &at, static_cast<std::size_t>(spilled_ - offset));
            if (sent < 0 && errno == EINTR) continue;
            if (sent <= 0) break;
            offset += static_cast<std::uint64_t>(sent);
        }
    }
    if (offset < spilled_) {
        std::vector<char> block(
            static_cast<std::size_t>(std::min<std::uint64_t>(kCopyBlockBytes, spilled_ - offset)));
        while (offset < spilled_) {
            const auto wanted =
                static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), spilled_ - offset));
            const ssize_t read = ::pread(fd, block.data(), wanted, static_cast<off_t>(offset));
            if (read < 0 && errno == EINTR) continue;
            if (read <= 0) return false;
            out.write(block.data(), read);
            offset += static_cast<std::uint64_t>(read);
        }
    }
    out.write(memory_.data(), static_cast<std::streamsize>(memory_.size()));
    return true;
}

}  // namespace kiran::listing
