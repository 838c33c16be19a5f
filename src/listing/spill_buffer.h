// Bytes collected in memory up to a bound and, past it, in an unlinked
// temporary file: a normal document's report never touches the disk, a huge
// one keeps memory flat.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace kiran::listing {

class SpillBuffer {
  public:
    // At most `memoryBytes` are collected in memory, and as many more are on
    // their way to the file: a full part is written by another thread while
    // the next one fills, so the writing costs the check no time.
    explicit SpillBuffer(std::size_t memoryBytes);
    ~SpillBuffer();
    SpillBuffer(const SpillBuffer&) = delete;
    SpillBuffer& operator=(const SpillBuffer&) = delete;

    // Lets `write(std::string&)` append to the memory part, then hands that
    // part to the file once it has reached the bound.
    template <typename Write>
    void Append(Write&& write) {
        write(memory_);
        if (memory_.size() >= memoryBytes_) Spill();
    }

    bool Empty() const { return spilled_ == 0 && memory_.empty(); }
    // Forgets every byte; the file is kept and overwritten, not truncated
    // (truncation makes some file systems write it out on close).
    void Clear();
    // Writes every byte in order to `out`; false when the file failed to take
    // or give back its part. `outFd`, when not -1, is the file descriptor that
    // `out` writes to: the spilled part then goes there inside the kernel.
    bool CopyTo(std::ostream& out, int outFd = -1);
    // Every byte handed to the file so far was taken (as far as known yet).
    bool Ok() const { return !failed_; }
    // Bytes handed to the temporary file.
    std::uint64_t SpilledBytes() const { return spilled_; }
    // Every byte appended so far.
    std::uint64_t Size() const { return spilled_ + memory_.size(); }
    // Forgets the bytes after the first `size` (at most Size()); the file's
    // part past it is written over by what comes next.
    void TruncateTo(std::uint64_t size);

  private:
    void Spill();
    // Waits for the part on its way to the file.
    void FinishWrite();

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::size_t memoryBytes_;
    std::string memory_;
    std::string writing_;                          // the part on its way to the file
    std::unique_ptr<std::FILE, FileCloser> file_;  // made on the first spill
    // The writing thread, started at the first spill and kept: one part at
    // a time is on its way, `writing_` at `writeOffset_`.
    void Write();
    std::thread writer_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool pending_ = false;
    bool stopping_ = false;
    bool writeFailed_ = false;
    int writeFd_ = -1;
    std::uint64_t writeOffset_ = 0;
    std::uint64_t spilled_ = 0;
    bool failed_ = false;
};

}  // namespace kiran::listing
