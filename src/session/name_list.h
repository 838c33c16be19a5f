// Blank-separated name lists: the remembered file list of the last run and
// the file field of the main window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/program_state.h"

namespace kiran {

// The most names a remembered file list gives back.
inline constexpr int kMaxListedFiles = 60;

// Splits `comm` at single-byte blanks into args[1..numArgs] (ComLine). Repeated,
// leading and trailing blanks give no empty items; tabs and the full-width blank
// are ordinary characters; items after the first `maxArgs` are dropped. args[0]
// is not used; `args` grows as needed and entries above numArgs keep their values.
// Works on Windows-31J and UTF-8 alike: neither has a blank byte inside a character.
void ComLine(int& numArgs, std::vector<std::string>& args, int maxArgs, std::string_view comm);

// The items of a blank-separated list, at most `maxItems`.
std::vector<std::string> SplitNameList(std::string_view list, int maxItems = kMaxListedFiles);

// The names, each followed by one blank (FileListText).
std::string FileListTextOf(const std::vector<std::string>& names);

// 前回のファイル: the previous run's list becomes the selection, in its folder.
void RestorePreviousFiles(ProgramState& state);

// 終了: a shown file list (not only blanks) and its folder become the previous run's.
void RememberShownFiles(ProgramState& state);

}  // namespace kiran
