/*
 * Holds one file's output and messages apart, then replays them in the order they were written.
 * Output bytes go to the spill buffer and are counted, and each message is stored with the count
 * reached at that moment. CopyTo cuts the output at those counts and puts the messages between the
 * pieces.
 */
#include "cli/file_part.h"

#include <algorithm>

namespace kiran::cli {
namespace {

// Passes bytes on to `out`, putting each message to `err` where it came.
class Interleaver : public std::streambuf {
  public:
    Interleaver(std::ostream& out, std::ostream& err,
                const std::vector<std::pair<std::uint64_t, std::string>>& messages)
        : out_(out), err_(err), messages_(messages) {
        // Messages stored at count 0 belong before the first output byte, so they can't wait for a
        // write.
        WriteMessagesDue();
    }
    // The messages after the last output byte.
    void Finish() {
        for (; next_ < messages_.size(); ++next_) Message(messages_[next_].second);
    }

  protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        std::streamsize left = size;
        while (left > 0) {
            std::uint64_t room = static_cast<std::uint64_t>(left);
            // Messages already due have been written, so the next count lies above written_ and
            // room can't be 0. With a message at 5, a first write of 8 bytes goes out as 5 bytes,
            // the message, then 3 bytes.
            if (next_ < messages_.size()) room = std::min(room, messages_[next_].first - written_);
            out_.write(data, static_cast<std::streamsize>(room));
            data += room;
            left -= static_cast<std::streamsize>(room);
            written_ += room;
            WriteMessagesDue();
        }
        return size;
    }
    // cppcheck-suppress unusedFunction ; a single character put to the stream
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        xsputn(&byte, 1);
        return c;
    }

  private:
    void WriteMessagesDue() {
        for (; next_ < messages_.size() && messages_[next_].first <= written_; ++next_) {
            Message(messages_[next_].second);
        }
    }
    void Message(const std::string& text) {
        // Flushed first, so that the message can't overtake earlier output when both streams reach
        // the same terminal.
        out_.flush();
        err_ << text;
        err_.flush();
    }

    std::ostream& out_;
    std::ostream& err_;
    const std::vector<std::pair<std::uint64_t, std::string>>& messages_;
    std::size_t next_ = 0;
    std::uint64_t written_ = 0;
};

}  // namespace

// The buffers refer back to this object and the streams to the buffers, which is why a copy would
// not work.
FilePart::FilePart()
    : output_(kMemoryBytes), outBuf_(*this), errBuf_(*this), out_(&outBuf_), err_(&errBuf_) {}

std::streamsize FilePart::OutBuf::xsputn(const char* data, std::streamsize size) {
    part_.output_.Append(
        [&](std::string& memory) { memory.append(data, static_cast<std::size_t>(size)); });
    part_.outBytes_ += static_cast<std::uint64_t>(size);
    return size;
}

FilePart::OutBuf::int_type FilePart::OutBuf::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    xsputn(&byte, 1);
    return c;
}

std::streamsize FilePart::ErrBuf::xsputn(const char* data, std::streamsize size) {
    auto& messages = part_.messages_;
    // Pieces written with no output between them join one entry: "a: " and "bad" at byte 120
    // become "a: bad" at 120. The stored counts therefore strictly rise.
    if (messages.empty() || messages.back().first != part_.outBytes_) {
        messages.emplace_back(part_.outBytes_, std::string());
    }
    messages.back().second.append(data, static_cast<std::size_t>(size));
    return size;
}

FilePart::ErrBuf::int_type FilePart::ErrBuf::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    xsputn(&byte, 1);
    return c;
}

bool FilePart::CopyTo(std::ostream& out, int outFd, std::ostream& err) {
    out_.flush();
    err_.flush();
    if (messages_.empty()) return output_.CopyTo(out, outFd);
    // Messages among the output: the bytes go through the interleaver, not the kernel.
    Interleaver interleaver(out, err, messages_);
    std::ostream through(&interleaver);
    const bool ok = output_.CopyTo(through, -1);
    through.flush();
    // Runs after a failed copy too, so the remaining messages still appear.
    interleaver.Finish();
    return ok;
}

}  // namespace kiran::cli
