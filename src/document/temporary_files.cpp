#include "document/temporary_files.h"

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

std::string TemporaryTextPath(const std::string& dataFolder, std::string_view documentName) {
    // Only documents with a three-letter (ASCII) extension are converted, so bytes are characters
    // here.
    std::string name(
        documentName.substr(0, documentName.size() >= 3 ? documentName.size() - 3 : 0));
    name.append("$$$");
    return JoinPath(dataFolder, name);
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
    created.Replace(std::move(kept));
    return removed;
}

}  // namespace kiran
