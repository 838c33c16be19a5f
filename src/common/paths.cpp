/*
 * Splits and joins paths as plain text, and picks the data folder by trying one source after
 * another until one applies.
 */
#include "common/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace kiran {

std::string JoinPath(std::string_view dir, std::string_view name) {
    std::string joined(dir);
    // The empty test comes first, as back() on an empty string is undefined.
    if (joined.empty() || joined.back() != kPathSeparator) joined.push_back(kPathSeparator);
    joined.append(name);
    return joined;
}

std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind(kPathSeparator);
    // For example, "a.txt" gives ".", "/a.txt" gives "/", and "/d/a.txt" gives "/d".
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return std::string(1, kPathSeparator);
    return std::string(path.substr(0, slash));
}

std::string NameOf(std::string_view path) {
    const std::size_t slash = path.rfind(kPathSeparator);
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

namespace {

bool IsWritableFolder(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_directory(dir, error) && ::access(dir.c_str(), W_OK) == 0;
}

std::string UserConfigFolder() {
    // A variable set to an empty string counts as unset.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
        return JoinPath(xdg, "kiran");
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return JoinPath(JoinPath(home, ".config"), "kiran");
    }
    return ".";
}

}  // namespace

std::string ResolveDataFolder(std::string_view overrideDir, std::string_view executablePath) {
    std::string folder;
    if (!overrideDir.empty()) {
        folder = std::string(overrideDir);
    } else if (const char* env = std::getenv("KIRAN_HOME"); env != nullptr && *env != '\0') {
        folder = env;
    } else {
        std::error_code error;
        // canonical resolves symbolic links, so the folder is that of the real executable. A
        // failure sets error, which sends the choice to the user's configuration folder.
        std::filesystem::path exe = std::filesystem::canonical(
            executablePath.empty() ? std::string("/proc/self/exe") : std::string(executablePath),
            error);
        if (!error && IsWritableFolder(exe.parent_path())) {
            folder = exe.parent_path().string();
        } else {
            folder = UserConfigFolder();
        }
    }
    std::error_code error;
    // The error_code form keeps a failure from throwing; the folder is returned either way.
    std::filesystem::create_directories(folder, error);
    return folder;
}

}  // namespace kiran
