#include "checks/renumber/renumber_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

DocumentRewrite::DocumentRewrite(std::string document)
    : document_(std::move(document)), backup_(FNameChange(document_)) {}

DocumentRewrite::DocumentRewrite(std::string document, std::string backup)
    : document_(std::move(document)), backup_(std::move(backup)) {}

DocumentRewrite::~DocumentRewrite() {
    if (backupSaved_.valid()) backupSaved_.wait();
    if (fd_ >= 0) ::close(fd_);  // also releases the lock
}

bool DocumentRewrite::BackupSaved() { return backupSaved_.valid() && backupSaved_.get(); }

bool DocumentRewrite::Replace(SafeSave& newText) {
    // Never the document before its backup: a power loss in between keeps one of them.
    return BackupSaved() && newText.Commit();
}

RewriteStart DocumentRewrite::Start(SaveFault backupFault) {
    struct stat info {};
    if (::lstat(document_.c_str(), &info) != 0) return RewriteStart::kMissing;
    if (S_ISLNK(info.st_mode)) return RewriteStart::kLink;
    if (!S_ISREG(info.st_mode)) return RewriteStart::kMissing;
    fd_ = ::open(document_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) return errno == ELOOP ? RewriteStart::kLink : RewriteStart::kMissing;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 || !StillAtPath(fd_, document_)) {
        return RewriteStart::kInUse;
    }
    leftOvers_ = RemoveLeftOverStaging(document_) + RemoveLeftOverStaging(backup_);
    return CopyToBackup(backupFault) ? RewriteStart::kReady : RewriteStart::kNoBackup;
}

bool DocumentRewrite::CopyToBackup(SaveFault fault) {
    auto backup = std::make_unique<SafeSave>(backup_, fault);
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
            backupSaved_ = std::async(std::launch::async,
                                      [save = std::move(backup)] { return save->Commit(); });
            return true;
        }
        backup->Write(std::string_view(block.data(), static_cast<std::size_t>(got)));
    }
    return false;
}

}  // namespace kiran
