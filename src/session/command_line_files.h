// What the program does with the document paths it is started with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/program_state.h"

namespace kiran {

// The arguments joined by one blank each: the command line as one text.
std::string JoinCommandLine(const std::vector<std::string>& args);

// The text the file field shows for a command line: the line with blanks
// trimmed at both ends when it is longer than 2 characters, else empty.
// The caller shows it only when the settings file was read.
std::string CommandLineFileListText(std::string_view commandLine);

// Opening documents with the program selects them: FileDir becomes the folder of
// the first path (made absolute) and FileNames the names of the given paths that
// lie in that folder, in the given order, at most kMaxListedFiles; FileListText
// lists them. Paths in other folders and folders themselves are skipped.
// Returns false and changes nothing when no path is usable.
bool SelectFilesFromCommandLine(ProgramState& state, const std::vector<std::string>& args);

}  // namespace kiran
