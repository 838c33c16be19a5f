/*
 * Converts between a list of names and one blank-separated text, and moves that text between the
 * current run and the settings. Restoring goes through both directions, so the shown text is
 * rebuilt from the split names, not copied.
 */
#include "session/name_list.h"

#include "common/sjis_text.h"

namespace kiran {

void ComLine(int& numArgs, std::vector<std::string>& args, int maxArgs, std::string_view comm) {
    numArgs = 0;
    bool insideItem = false;
    for (const char c : comm) {
        if (c == ' ') {
            insideItem = false;
            continue;
        }
        if (!insideItem) {
            // Returns when item maxArgs + 1 begins, so the last kept item is complete.
            if (numArgs >= maxArgs) return;
            ++numArgs;
            // Items start at index 1, so item numArgs needs numArgs + 1 entries.
            if (args.size() <= static_cast<std::size_t>(numArgs)) args.resize(numArgs + 1);
            args[numArgs].clear();
            insideItem = true;
        }
        args[numArgs].push_back(c);
    }
}

std::vector<std::string> SplitNameList(std::string_view list, int maxItems) {
    int count = 0;
    std::vector<std::string> args;
    ComLine(count, args, maxItems, list);
    if (count == 0) return {};
    return std::vector<std::string>(args.begin() + 1, args.begin() + 1 + count);
}

std::string FileListTextOf(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text.append(name);
        text.push_back(' ');
    }
    return text;
}

void RestorePreviousFiles(ProgramState& state) {
    state.run.fileNames = SplitNameList(state.settings.prevFileList, kMaxListedFiles);
    state.run.fileListText = FileListTextOf(state.run.fileNames);
    state.run.fileDir = state.settings.prevFileDir;
}

void RememberShownFiles(ProgramState& state) {
    // With nothing shown, the list and folder remembered earlier stay.
    if (sjis::TrimBlanks(state.run.fileListText).empty()) return;
    state.settings.prevFileList = state.run.fileListText;
    state.settings.prevFileDir = state.run.fileDir;
}

}  // namespace kiran
