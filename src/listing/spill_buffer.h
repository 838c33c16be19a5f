// Bytes collected in memory up to a bound and, past it, in an unlinked
// temporary file: a normal document's report never touches the disk, a huge
// one keeps memory flat.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

namespace kiran::cli {

class SpillBuffer {
  public:
    explicit SpillBuffer(std::size_t memoryBytes);

    // Lets `write(std::string&)` append to the memory part, then moves that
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
    // Writes every byte in order to `out`; false when the file failed to read back.
    bool CopyTo(std::ostream& out) const;
    // Every byte so far was kept.
    bool Ok() const { return !failed_; }
    // Bytes held in the temporary file.
    std::uint64_t SpilledBytes() const { return spilled_; }

  private:
    void Spill();

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::size_t memoryBytes_;
    std::string memory_;
    std::unique_ptr<std::FILE, FileCloser> file_;  // made on the first spill
    std::uint64_t spilled_ = 0;
    bool failed_ = false;
};

}  // namespace kiran::cli
