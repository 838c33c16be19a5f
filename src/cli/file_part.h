// One file's share of a parallel run's standard output and standard error,
// kept until the files before it are written: the output in a spill buffer
// (bounded memory), the messages with the place in the output they came at,
// so both streams are written as a run of one file at a time writes them.
#pragma once

#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "listing/spill_buffer.h"

namespace kiran::cli {

class FilePart {
  public:
    static constexpr std::size_t kMemoryBytes = std::size_t{1} << 20;

    FilePart();
    FilePart(const FilePart&) = delete;
    FilePart& operator=(const FilePart&) = delete;

    std::ostream& Out() { return out_; }
    std::ostream& Err() { return err_; }
    // Writes both parts in order to `out` (whose descriptor is `outFd`, or -1)
    // and `err`; false when the spilled output could not be read back.
    bool CopyTo(std::ostream& out, int outFd, std::ostream& err);

  private:
    class OutBuf : public std::streambuf {
      public:
        explicit OutBuf(FilePart& part) : part_(part) {}

      protected:
        std::streamsize xsputn(const char* data, std::streamsize size) override;
        int_type overflow(int_type c) override;

      private:
        FilePart& part_;
    };
    class ErrBuf : public std::streambuf {
      public:
        explicit ErrBuf(FilePart& part) : part_(part) {}

      protected:
        std::streamsize xsputn(const char* data, std::streamsize size) override;
        int_type overflow(int_type c) override;

      private:
        FilePart& part_;
    };

    listing::SpillBuffer output_;
    std::uint64_t outBytes_ = 0;
    // Each message with the number of output bytes written before it.
    std::vector<std::pair<std::uint64_t, std::string>> messages_;
    OutBuf outBuf_;
    ErrBuf errBuf_;
    std::ostream out_;
    std::ostream err_;
};

}  // namespace kiran::cli
