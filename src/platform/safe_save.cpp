/*
 * Saves a file by collecting its bytes in a buffer, writing them to a staging file and renaming
 * that over the target at the commit. One flag, ok_, ties the steps together: it is set when the
 * staging file exists, cleared by the first failure and by the commit, and without it no more
 * bytes are accepted. Whatever was not committed is deleted by Drop, which the destructor calls.
 * Staging files that a killed process could not delete are found again by their name pattern.
 */
#include "platform/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace kiran {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBufferBytes = 1 << 16;
constexpr std::string_view kUniqueTail = "XXXXXX";

// write may take only part of the bytes, so the rest is offered again until none is left; a call
// interrupted by a signal is simply repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A bare name such as "a.txt" has no parent path, and an empty string cannot be opened as a
// folder, hence ".".
std::string FolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The process's file-creation mask, read without changing it (umask(2) would
// race with other threads).
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            // The value is octal: "0022" gives 022, and a new file then gets 0666 & ~022 = 0644.
            return static_cast<mode_t>(std::strtol(line.c_str() + 6, nullptr, 8));
        }
    }
    return 022;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string StagingPrefix(const std::string& target) { return target + ".new$"; }

SafeSave::SafeSave(std::string target, SaveFault fault)
    : target_(std::move(target)), fault_(fault) {
    struct stat info {};
    // A link at the target's name stays as it is, and so does whatever it points to.
    if (::lstat(target_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return;
    std::string name = StagingPrefix(target_);
    name.append(kUniqueTail);
    // mkostemp opens with O_CREAT | O_EXCL: it never follows or reuses an existing name.
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) return;
    // Stored only once the file has been created, so Drop cannot unlink a name that this object
    // did not make.
    staging_ = std::move(name);
    ok_ = true;
    buffer_.reserve(kBufferBytes);
}

SafeSave::~SafeSave() { Drop(); }

// May run repeatedly: fd_ and staging_ are reset here, and after a successful commit both are
// already empty, so the saved file is not touched.
void SafeSave::Drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!staging_.empty()) ::unlink(staging_.c_str());
    staging_.clear();
    ok_ = false;
}

bool SafeSave::Write(std::string_view bytes) {
    if (!ok_) return false;
    // Written as a subtraction because written_ plus the size could overflow; written_ never
    // exceeds the limit. With a limit of 10 and 8 bytes written, a call with 5 bytes passes on 2
    // and fails.
    if (fault_.failAfterBytes - written_ < bytes.size()) {
        buffer_.append(bytes.substr(0, fault_.failAfterBytes - written_));
        Flush();
        ok_ = false;
        return false;
    }
    written_ += bytes.size();
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferBytes) ok_ = Flush();
    return ok_;
}

bool SafeSave::WriteOut() {
    if (ok_) ok_ = Flush();
    return ok_;
}

bool SafeSave::Flush() {
    const bool done = WriteAll(fd_, buffer_);
    flushed_ += buffer_.size();
    buffer_.clear();
    // A large text starts on its way to the disk while the rest is made, so
    // that the sync at the commit waits only for its tail.
    constexpr std::size_t kWritebackBytes = std::size_t{4} << 20;
    // This only starts the disk writes and does not wait for them, so it does not replace the
    // fsync. writebackFrom_ then moves up, so that the next range begins where this one ended.
    if (done && sync_ && flushed_ - writebackFrom_ >= kWritebackBytes) {
        ::sync_file_range(fd_, static_cast<off_t>(writebackFrom_),
                          static_cast<off_t>(flushed_ - writebackFrom_), SYNC_FILE_RANGE_WRITE);
        writebackFrom_ = flushed_;
    }
    return done;
}

// The byte count is remembered so that Commit can tell whether anything was written after this
// sync.
bool SafeSave::SyncStaging() {
    if (ok_) ok_ = Flush() && (!sync_ || ::fsync(fd_) == 0);
    if (ok_) {
        synced_ = true;
        syncedBytes_ = flushed_;
    }
    return ok_;
}

bool SafeSave::Commit() {
    if (!ok_ || !Flush()) {
        Drop();
        return false;
    }
    struct stat info {};
    mode_t rights = 0666 & ~CurrentUmask();
    if (rights_) {
        // The mask drops the file type bits and keeps the permission, set-id and sticky bits:
        // 0100644 becomes 0644.
        rights = static_cast<mode_t>(*rights_ & 07777);
    } else if (::lstat(target_.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            Drop();
            return false;
        }
        rights = info.st_mode & 07777;
    }
    // After a sync at 1000 bytes, 20 more make flushed_ 1020, and the file is synced again.
    const bool needsSync = sync_ && !(synced_ && buffer_.empty() && flushed_ == syncedBytes_);
    bool done = ::fchmod(fd_, rights) == 0 && (!needsSync || ::fsync(fd_) == 0);
    // close comes first in the expression so that it runs even when an earlier step failed. Its
    // own error counts too, and the rename must not happen after any of them.
    done = ::close(fd_) == 0 && done;
    fd_ = -1;
    done = done && ::rename(staging_.c_str(), target_.c_str()) == 0;
    if (!done) {
        Drop();
        return false;
    }
    // With the name cleared, the destructor has nothing to unlink; with ok_ false, a later Write
    // or second Commit fails.
    staging_.clear();
    ok_ = false;
    // The rename has already taken place, so a failed folder sync does not change the result.
    if (sync_) SyncFolder(FolderOf(target_));
    return true;
}

// Called by the stream only.
// cppcheck-suppress unusedFunction
std::streamsize SafeSaveBuffer::xsputn(const char* bytes, std::streamsize count) {
    return save_.Write(std::string_view(bytes, static_cast<std::size_t>(count))) ? count : 0;
}

// cppcheck-suppress unusedFunction
SafeSaveBuffer::int_type SafeSaveBuffer::overflow(int_type c) {
    // No put area is set, so single characters arrive here too. eof carries no character, and
    // not_eof reports success to the stream.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return save_.Write(std::string_view(&byte, 1)) ? c : traits_type::eof();
}

bool CreateNewEmptyFile(const std::string& path, unsigned rights) {
    // O_EXCL fails on any existing name and follows no link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          static_cast<mode_t>(rights));
    if (fd < 0) return false;
    return ::close(fd) == 0;
}

bool SaveFileSafely(const std::string& target, std::string_view bytes, SaveFault fault) {
    SafeSave save(target, fault);
    // The result can be ignored: a failed Write clears ok_, and Commit then drops the staging file
    // and returns false.
    save.Write(bytes);
    return save.Commit();
}

int RemoveLeftOverStaging(const std::string& target) {
    // Entries are compared by file name alone. For "out/a.txt" the prefix is "a.txt.new$", 10
    // characters, so a match has exactly 16. A save still under way has such a name too, so none
    // of this target may be running.
    const std::string prefix = fs::path(StagingPrefix(target)).filename().string();
    std::error_code error;
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(FolderOf(target), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + kUniqueTail.size() || name.rfind(prefix, 0) != 0) {
            continue;
        }
        const fs::file_status status = entry.symlink_status(error);
        if (!fs::is_regular_file(status) && !fs::is_symlink(status)) continue;
        // Removing a link removes the link only, never what it points to.
        if (fs::remove(entry.path(), error)) ++removed;
    }
    return removed;
}

}  // namespace kiran
