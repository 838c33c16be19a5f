#include "checks/renumber/renumber_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "document/alternate_name.h"

namespace kiran {
namespace {

// True when the open file is still the one at `path` (a run that renamed
// its new text over the document in the meantime replaced it).
bool StillAtPath(int fd, const std::string& path) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

int LockedOrMinusOne(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -2;
    }
    return fd;
}

}  // namespace

SameBytes::SameBytes(const std::string& path) : path_(path), file_(path, std::ios::binary) {
    same_ = static_cast<bool>(file_);
}

bool SameBytes::CopyStartTo(SafeSave& save, std::size_t size) const {
    std::ifstream file(path_, std::ios::binary);
    std::string block(std::size_t{1} << 16, '\0');
    while (size > 0 && file) {
        const std::size_t want = std::min(size, block.size());
        file.read(block.data(), static_cast<std::streamsize>(want));
        const auto got = static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0));
        if (got == 0 || !save.Write(std::string_view(block.data(), got))) return false;
        size -= got;
    }
    return size == 0;
}

void SavedLineSink::WriteLine(std::string_view line) {
    if (same_ != nullptr && !writing_) {
        same_->Compare(line);
        same_->Compare("\r\n");
        if (same_->SameSoFar()) {
            heldBack_ += line.size() + 2;
            return;
        }
        // The first line that differs: what came before it is the old text's.
        StartWriting();
    }
    if (copyFailed_) return;
    save_.Write(line);
    save_.Write("\r\n");
}

void SavedLineSink::Finish() {
    // A new text that is the start of a longer document is all held back.
    if (same_ != nullptr && !writing_) StartWriting();
}

void SavedLineSink::StartWriting() {
    writing_ = true;
    // The document gets its backup before anything of the new text is written.
    backupFailed_ = firstDifference_ && !firstDifference_();
    // A start that cannot be copied leaves a text that must not be committed.
    copyFailed_ = backupFailed_ || !same_->CopyStartTo(save_, heldBack_);
}

bool SameBytes::Refill() {
    constexpr std::size_t kBlockBytes = 1 << 16;
    block_.resize(kBlockBytes);
    file_.read(block_.data(), static_cast<std::streamsize>(kBlockBytes));
    block_.resize(static_cast<std::size_t>(std::max<std::streamsize>(file_.gcount(), 0)));
    at_ = 0;
    return !block_.empty();
}

void SameBytes::Compare(std::string_view bytes) {
    // Compared a block of the file at a time: the lines come one by one.
    while (same_ && !bytes.empty()) {
        if (at_ == block_.size() && !Refill()) {
            same_ = false;
            return;
        }
        const std::size_t length = std::min(bytes.size(), block_.size() - at_);
        same_ = std::string_view(block_).substr(at_, length) == bytes.substr(0, length);
        at_ += length;
        bytes.remove_prefix(length);
    }
}

bool SameBytes::Same() {
    // Nothing after the last byte compared.
    if (same_ && at_ == block_.size()) same_ = !Refill();
    return same_ && at_ == block_.size();
}

DocumentRewrite::DocumentRewrite(std::string document)
    : document_(std::move(document)), backup_(FNameChange(document_)) {}

DocumentRewrite::DocumentRewrite(std::string document, std::string backup)
    : document_(std::move(document)), backup_(std::move(backup)) {}

DocumentRewrite::~DocumentRewrite() {
    if (backupSynced_.valid()) backupSynced_.wait();
    // A backup copy not saved by Replace is dropped with it.
    backupCopy_.reset();
    for (const int fd : sameBackupLocks_) ::close(fd);
    if (fd_ >= 0) ::close(fd_);  // also releases the lock
}

bool DocumentRewrite::BackupSaved() {
    return backupSynced_.valid() && backupSynced_.get() && backupCopy_->Commit();
}

bool DocumentRewrite::Replace(SafeSave& newText) {
    // Never the document before its backup: a power loss in between keeps one of them.
    return BackupSaved() && newText.Commit();
}

RewriteStart DocumentRewrite::Start(SaveFault backupFault) {
    const RewriteStart locked = Lock(backupFault);
    if (locked != RewriteStart::kReady) return locked;
    return MakeBackup() ? RewriteStart::kReady : RewriteStart::kNoBackup;
}

bool DocumentRewrite::MakeBackup() {
    return backupCopy_ != nullptr && !backupSynced_.valid() && CopyToBackup();
}

RewriteStart DocumentRewrite::Lock(SaveFault backupFault) {
    struct stat info {};
    if (::lstat(document_.c_str(), &info) != 0) return RewriteStart::kMissing;
    if (S_ISLNK(info.st_mode)) return RewriteStart::kLink;
    if (!S_ISREG(info.st_mode)) return RewriteStart::kMissing;
    fd_ = ::open(document_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) return errno == ELOOP ? RewriteStart::kLink : RewriteStart::kMissing;
    // The others of the backup name first: a run that holds one of them is named.
    if (!LockSameBackupName()) return RewriteStart::kBackupInUse;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 || !StillAtPath(fd_, document_)) {
        return RewriteStart::kInUse;
    }
    // Only now: the staging files of another run's backup are not leftovers.
    leftOvers_ = RemoveLeftOverStaging(document_) + RemoveLeftOverStaging(backup_);
    // The backup's staging file is made now, so that a folder that cannot take
    // it refuses before anything is read.
    backupCopy_ = std::make_unique<SafeSave>(backup_, backupFault);
    return backupCopy_->Ok() ? RewriteStart::kReady : RewriteStart::kNoBackup;
}

bool DocumentRewrite::LockSameBackupName() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(document_).parent_path();
    const std::string own = fs::path(document_).filename().string();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name == own || !entry.is_regular_file(error)) continue;
        const std::string path = (folder / name).string();
        // The backup itself, and every document whose backup it is.
        if (path != backup_ && FNameChange(path) != backup_) continue;
        const int fd = LockedOrMinusOne(path);
        if (fd == -2) {
            heldBy_ = path;
            return false;
        }
        if (fd >= 0) sameBackupLocks_.push_back(fd);
    }
    return true;
}

bool DocumentRewrite::CopyToBackup() {
    SafeSave* backup = backupCopy_.get();
    // The backup is as private as the document it keeps.
    struct stat info {};
    if (::fstat(fd_, &info) == 0) backup->UseRights(info.st_mode & 07777);
    std::vector<char> block(1 << 16);
    while (backup->Ok()) {
        const ssize_t got = ::read(fd_, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) {
            if (!backup->WriteOut()) return false;
            // The sync waits for the disk: the new text is made meanwhile.
            backupSynced_ =
                std::async(std::launch::async, [backup] { return backup->SyncStaging(); });
            return true;
        }
        backup->Write(std::string_view(block.data(), static_cast<std::size_t>(got)));
    }
    return false;
}

}  // namespace kiran
