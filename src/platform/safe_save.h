// Saving a file whole or not at all. The new text goes to a staging file
// beside the target, created exclusively under a unique name (so a planted
// link or file is never written through), is flushed to the disk and then
// renamed over the target; the folder is synced so the rename survives a
// power loss. A target that is a symbolic link is refused, never replaced.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace kiran {

// Test seam: the write fails, as on a full disk, once this many bytes went out.
struct SaveFault {
    std::size_t failAfterBytes = std::numeric_limits<std::size_t>::max();
};

class SafeSave {
  public:
    // Creates the staging file; Ok() is false when that was not possible.
    explicit SafeSave(std::string target, SaveFault fault = {});
    ~SafeSave();  // drops the staging file unless committed
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    // False once creating or writing the staging file has failed.
    bool Ok() const { return ok_; }
    bool Write(std::string_view bytes);
    // Hands what Write buffered to the staging file now, so that a full disk
    // shows here rather than at the commit. False once anything failed.
    bool WriteOut();
    // The rights the saved file gets instead of those of the file it replaces.
    void UseRights(unsigned mode) { rights_ = mode; }
    // A working text need not outlive a power loss: the commit then skips the
    // syncs (it is still saved whole or not at all).
    void SkipSync() { sync_ = false; }
    // Hands everything to the staging file and syncs it to the disk, so that a
    // later Commit only renames. False once anything failed.
    bool SyncStaging();
    // Flushes, gives the staging file the rights of the file it replaces (or
    // the default rights), renames it over the target and syncs the folder.
    // False, with the target unchanged and the staging file gone, on failure.
    bool Commit();

    const std::string& Target() const { return target_; }

  private:
    bool Flush();
    void Drop();

    std::string target_;
    std::string staging_;
    SaveFault fault_;
    int fd_ = -1;
    bool ok_ = false;
    std::size_t written_ = 0;
    std::size_t flushed_ = 0;        // bytes handed to the file
    std::size_t writebackFrom_ = 0;  // of those, the first not yet sent on to the disk
    std::string buffer_;
    std::optional<unsigned> rights_;
    bool sync_ = true;
    bool synced_ = false;          // SyncStaging has synced
    std::size_t syncedBytes_ = 0;  // the bytes it synced
};

// An output stream's buffer that writes into a SafeSave, for writers that take
// a std::ostream.
class SafeSaveBuffer : public std::streambuf {
  public:
    explicit SafeSaveBuffer(SafeSave& save) : save_(save) {}

  protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int_type overflow(int_type c) override;

  private:
    SafeSave& save_;
};

// Makes a new, empty file at `path`: never truncating one that exists, never
// through a link (a dangling one included). False when the name is taken or
// the file cannot be made.
bool CreateNewEmptyFile(const std::string& path, unsigned rights = 0666);

// SafeSave in one call.
bool SaveFileSafely(const std::string& target, std::string_view bytes, SaveFault fault = {});

// The names of staging files beside `target` start with this.
std::string StagingPrefix(const std::string& target);

// Removes staging files that an interrupted save of `target` left beside it
// (regular files and links only; the target itself is never touched).
// Returns how many went.
int RemoveLeftOverStaging(const std::string& target);

}  // namespace kiran
