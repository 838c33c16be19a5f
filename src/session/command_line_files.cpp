/*
 * Turns the program's start arguments into a selection of documents and into the text shown for
 * them. SelectFilesFromCommandLine gathers the folder and names in local variables and hands them
 * to the run state together at its end, so a command line without a usable path leaves the earlier
 * selection alone.
 */
#include "session/command_line_files.h"

#include <filesystem>
#include <system_error>

#include "common/paths.h"
#include "common/sjis_text.h"
#include "session/name_list.h"

namespace kiran {
namespace {

// The path with "." and ".." resolved, so that two spellings of one folder compare equal.
std::filesystem::path Normalised(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Falls back to the spelling given; the step that follows works on the text alone and does not
    // resolve links.
    if (error) absolute = path;
    return absolute.lexically_normal();
}

}  // namespace

std::string JoinCommandLine(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& arg : args) {
        if (!line.empty()) line.push_back(' ');
        line.append(arg);
    }
    return line;
}

std::string CommandLineFileListText(std::string_view commandLine) {
    const std::string_view trimmed = sjis::TrimBlanks(commandLine);
    // Characters of the UTF-8 line, not bytes: continuation bytes are not counted.
    std::size_t characters = 0;
    for (const char c : trimmed) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    }
    // "ab" and 頁行 both give an empty text, though the second takes 6 bytes; "abc" is returned.
    if (characters <= 2) return {};
    return std::string(trimmed);
}

bool SelectFilesFromCommandLine(ProgramState& state, const std::vector<std::string>& args) {
    std::filesystem::path folder;
    std::vector<std::string> names;
    for (const std::string& arg : args) {
        if (arg.empty()) continue;
        std::error_code error;
        if (std::filesystem::is_directory(arg, error)) continue;
        const std::filesystem::path path = Normalised(arg);
        // The first argument that is no folder fixes the folder, even when its path names nothing
        // on the disk.
        if (folder.empty()) folder = path.parent_path();
        if (path.parent_path() != folder) continue;
        if (static_cast<int>(names.size()) >= kMaxListedFiles) break;
        names.push_back(path.filename().string());
    }
    if (names.empty()) return false;
    state.run.fileDir = folder.string();
    state.run.fileNames = std::move(names);
    state.run.fileListText = FileListTextOf(state.run.fileNames);
    return true;
}

}  // namespace kiran
