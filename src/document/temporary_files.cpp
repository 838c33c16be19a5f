#include "document/temporary_files.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "common/paths.h"

namespace kiran {
namespace {

bool EndsWith(const std::string& name, std::string_view tail) {
    return name.size() >= tail.size() &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

bool SamePath(const std::filesystem::path& a, const std::string& b) {
    if (b.empty()) return false;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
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

int RemoveTemporaryFiles(const std::string& dataFolder, const std::string& keep) {
    std::error_code error;
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder, error)) {
        const std::string name = entry.path().filename().string();
        // The renumbering backup of a working text is named by FNameChange: X.$$$ gives X.$%$.
        if ((EndsWith(name, ".$$$") || EndsWith(name, ".$%$")) && entry.is_regular_file(error) &&
            !SamePath(entry.path(), keep)) {
            found.push_back(entry.path());
        }
    }
    int removed = 0;
    for (const auto& path : found) {
        if (std::filesystem::remove(path, error)) ++removed;
    }
    return removed;
}

}  // namespace kiran
