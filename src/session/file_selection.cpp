/*
 * Carries the outcome of the file dialog into the program state, for both ways of leaving it, and
 * passes the typed pattern on to RememberFilePattern.
 */
#include "session/file_selection.h"

#include "common/ui.h"
#include "common/unicode.h"
#include "session/file_patterns.h"
#include "session/name_list.h"

namespace kiran {

std::optional<Notice> AcceptFileSelection(ProgramState& state,
                                          const std::vector<std::string>& selectedNames,
                                          const std::string& folder,
                                          std::string_view typedPattern) {
    state.run.fileNames = selectedNames;
    state.run.fileListText = FileListTextOf(selectedNames);
    // Each name adds at least its blank to the text, so it is empty just when no name was
    // selected; folder and patterns then stay as they were.
    if (state.run.fileListText.empty())
        return Notice{kTitleProgram, Sj("ファイルが選択されていません")};
    state.run.fileDir = folder;
    RememberFilePattern(state, typedPattern, PatternExit::kOk);
    return std::nullopt;
}

void KeepFolderAndPattern(ProgramState& state, const std::string& folder,
                          std::string_view typedPattern) {
    RememberFilePattern(state, typedPattern, PatternExit::kClosedByFrame);
    state.run.fileDir = folder;
}

}  // namespace kiran
