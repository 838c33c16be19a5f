// File-name helpers shared by every part.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kiran {

// The platform's path separator as a character.
inline constexpr char kPathSeparator =
    static_cast<char>(std::filesystem::path::preferred_separator);

// dir + name, with one separator inserted unless dir already ends with one.
std::string JoinPath(std::string_view dir, std::string_view name);

// The folder part of a path (without a trailing separator) and the name part.
std::string FolderOf(std::string_view path);
std::string NameOf(std::string_view path);

// The program's data folder for the settings file, the party files and temporary files:
// `overrideDir` when given (the --home option), else $KIRAN_HOME, else the executable's folder
// when it is writable, else the per-user configuration folder. The folder is created if needed.
std::string ResolveDataFolder(std::string_view overrideDir, std::string_view executablePath);

}  // namespace kiran
