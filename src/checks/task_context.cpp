/*
 * Finds the name to show for the current file: shownName first, then the selected file's,
 * otherwise an empty string.
 */
#include "checks/task_context.h"

#include "common/unicode.h"

namespace kiran {

std::string TaskContext::CurrentFileName() const {
    if (!result.shownName.empty()) return result.shownName;
    const int index = state.run.fileIndex;
    if (index >= 1 && index <= state.run.FileCount())
        return Utf8ToSjis(state.run.fileNames[index - 1]);
    return {};
}

}  // namespace kiran
