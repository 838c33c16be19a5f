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
    state.fileNames = selectedNames;
    state.fileListText = FileListTextOf(selectedNames);
    if (state.fileListText.empty())
        return Notice{kTitleProgram, Sj("ファイルが選択されていません")};
    state.fileDir = folder;
    RememberFilePattern(state, typedPattern, PatternExit::kOk);
    return std::nullopt;
}

void KeepFolderAndPattern(ProgramState& state, const std::string& folder,
                          std::string_view typedPattern) {
    RememberFilePattern(state, typedPattern, PatternExit::kClosedByFrame);
    state.fileDir = folder;
}

}  // namespace kiran
