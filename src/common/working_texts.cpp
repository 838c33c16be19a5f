#include "common/working_texts.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kiran {
namespace {

namespace fs = std::filesystem;

// A run folder is made under this name, locked, and only then renamed to its
// kRunFolderPrefix name: a folder under that name without a lock is a leftover.
constexpr const char* kNewFolderPrefix = "kiran-new-";
constexpr std::size_t kUniqueLength = 6;

template <typename T>
void AddOnce(std::vector<T>& items, const T& item) {
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
}

template <typename T>
void Forget(std::vector<T>& items, const T& item) {
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

int OpenFolder(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Run folders of this user that no run holds: a run that was killed outright left them.
void RemoveLeftOverRunFolders(const std::string& dataFolder) {
    const std::string prefix = kRunFolderPrefix;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dataFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + kUniqueLength || name.rfind(prefix, 0) != 0) continue;
        const int fd = OpenFolder(entry.path().string());
        if (fd < 0) continue;
        struct stat info {};
        const bool leftOver = ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() &&
                              ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (leftOver) fs::remove_all(entry.path(), error);
        ::close(fd);
    }
}

}  // namespace

WorkingTexts::Shared::~Shared() {
    // The last copy of the record: whatever the run still kept goes now.
    std::error_code error;
    if (!runFolder.empty()) fs::remove_all(runFolder, error);
    if (runFolderLock >= 0) ::close(runFolderLock);
}

void WorkingTexts::Add(const std::string& path) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    AddOnce(shared_->paths, path);
}

std::vector<std::string> WorkingTexts::Paths() const {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    // The return value is copied before the lock is released.
    return shared_->paths;
}

void WorkingTexts::Replace(std::vector<std::string> kept) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->paths = std::move(kept);
}

std::string WorkingTexts::RunFolder(const std::string& dataFolder) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    if (!shared_->runFolder.empty()) return shared_->runFolder;
    RemoveLeftOverRunFolders(dataFolder);
    const fs::path base = dataFolder.empty() ? fs::path(".") : fs::path(dataFolder);
    std::string made = (base / (std::string(kNewFolderPrefix) + "XXXXXX")).string();
    // mkdtemp makes the folder with rights for the user only, under a name that did not exist.
    if (::mkdtemp(made.data()) == nullptr) return {};
    const int fd = OpenFolder(made);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (fd >= 0) ::close(fd);
        ::rmdir(made.c_str());
        return {};
    }
    const std::string unique = made.substr(made.size() - kUniqueLength);
    std::string named = (base / (std::string(kRunFolderPrefix) + unique)).string();
    // RENAME_NOREPLACE: a name another run (or the user) holds is never taken over.
    if (::renameat2(AT_FDCWD, made.c_str(), AT_FDCWD, named.c_str(), RENAME_NOREPLACE) != 0) {
        ::close(fd);
        ::rmdir(made.c_str());
        return {};
    }
    shared_->runFolder = std::move(named);
    shared_->runFolderLock = fd;
    return shared_->runFolder;
}

void WorkingTexts::RemoveRunFolder() {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->runFolder.empty()) return;
    std::error_code error;
    // Nothing in it was written by anyone but this run: the folder is the user's alone.
    fs::remove_all(shared_->runFolder, error);
    shared_->runFolder.clear();
    if (shared_->runFolderLock >= 0) ::close(shared_->runFolderLock);
    shared_->runFolderLock = -1;
}

void WorkingTexts::AddFolder(const std::string& path) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    AddOnce(shared_->folders, path);
}

void WorkingTexts::ForgetFolder(const std::string& path) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    Forget(shared_->folders, path);
}

std::vector<std::string> WorkingTexts::Folders() const {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->folders;
}

void WorkingTexts::AddProcessGroup(int group) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    AddOnce(shared_->groups, group);
}

void WorkingTexts::ForgetProcessGroup(int group) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    Forget(shared_->groups, group);
}

std::vector<int> WorkingTexts::ProcessGroups() const {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->groups;
}

}  // namespace kiran
