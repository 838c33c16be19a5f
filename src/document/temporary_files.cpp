#include "document/temporary_files.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "common/paths.h"

namespace kiran {

std::string TemporaryTextPath(const std::string& dataFolder, std::string_view documentName) {
    // Only documents with a three-letter (ASCII) extension are converted, so bytes are characters
    // here.
    std::string name(
        documentName.substr(0, documentName.size() >= 3 ? documentName.size() - 3 : 0));
    name.append("$$$");
    return JoinPath(dataFolder, name);
}

int RemoveTemporaryFiles(const std::string& dataFolder) {
    std::error_code error;
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".$$$") == 0 &&
            entry.is_regular_file(error)) {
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
