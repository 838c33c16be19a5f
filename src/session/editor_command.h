// "Open in my editor at this line": a command line with {file} and {line},
// made into an argument vector that no character of a file name can change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiran {

struct EditorPreset {
    const char* label;    // UTF-8, as the settings window lists it
    const char* command;  // the template
};

// Common editors, in the order the settings window offers them.
const std::vector<EditorPreset>& EditorPresets();

// The arguments of `command` for `file` at the 1-based `line`: the command is
// split at blanks (double quotes keep blanks inside a word, and are removed),
// then {file} and {line} are replaced inside each word, so a file name stays
// one argument whatever it holds. Without {file} the file is the last
// argument. Empty when the command names no program.
std::vector<std::string> EditorArguments(std::string_view command, const std::string& file,
                                         int line);

}  // namespace kiran
