#include "document/temporary_files.h"

#include <signal.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "common/paths.h"
#include "document/alternate_name.h"

namespace kiran {
namespace {

bool SamePath(const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (b.empty()) return false;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

// A link is removed itself, never what it points to.
bool RemoveOwnFile(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (!std::filesystem::is_regular_file(status) && !std::filesystem::is_symlink(status)) {
        return false;
    }
    return std::filesystem::remove(path, error);
}

}  // namespace

std::string TemporaryTextPath(WorkingTexts& texts, const std::string& dataFolder,
                              std::string_view documentName) {
    const std::string folder = texts.RunFolder(dataFolder);
    if (folder.empty()) return {};
    // Only documents with a three-letter (ASCII) extension are converted, so bytes are characters
    // here.
    std::string name(
        documentName.substr(0, documentName.size() >= 3 ? documentName.size() - 3 : 0));
    name.append("$$$");
    return JoinPath(folder, name);
}

int RemoveTemporaryFiles(WorkingTexts& created, const std::string& keep) {
    int removed = 0;
    std::vector<std::string> kept;
    for (const std::string& path : created.Paths()) {
        if (SamePath(path, keep)) {
            kept.push_back(path);
            continue;
        }
        removed += RemoveOwnFile(path) ? 1 : 0;
        // The renumbering's backup of a working text is named by FNameChange: X.$$$ gives X.$%$.
        removed += RemoveOwnFile(FNameChange(path)) ? 1 : 0;
    }
    const bool keepsFolder = !kept.empty();
    created.Replace(std::move(kept));
    if (!keepsFolder) created.RemoveRunFolder();
    return removed;
}

int EndRunCleanup(WorkingTexts& texts) {
    // Killed first, so that nothing writes into what is removed next.
    for (const int group : texts.ProcessGroups()) ::kill(-group, SIGKILL);
    const int removed = RemoveTemporaryFiles(texts);
    std::error_code error;
    for (const std::string& folder : texts.Folders()) {
        std::filesystem::remove_all(folder, error);
        texts.ForgetFolder(folder);
    }
    return removed;
}

}  // namespace kiran
