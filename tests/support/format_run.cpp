#include "support/format_run.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "checks/format/format_check.h"
#include "checks/task_context.h"
#include "common/paths.h"
#include "listing/listing.h"
#include "listing/text_canvas.h"
#include "support/recording_ui.h"
#include "support/sjis_files.h"

namespace kiran::testing {

FormatRun RunFormatCheckOn(const std::string& path,
                           const std::function<void(ProgramState&)>& configure) {
    FormatRun run;
    run.state.run.taskFlags[kTaskFormatCheck] = 1;
    run.state.run.fileDir = FolderOf(path);
    run.state.run.fileNames = {NameOf(path)};
    run.state.run.fileIndex = 1;
    if (configure) configure(run.state);
    TextCanvas canvas;
    Listing listing(canvas);
    RecordingUi ui;
    ResultState result;
    result.workFile = path;
    result.sourceFile = path;
    TaskContext context{run.state, result, listing, ui};
    run.summary = FormatCheck(context, run.state.run.Task(kTaskFormatCheck));
    run.listing = canvas.Render(false);
    run.errorCount = listing.ErrorCount();
    return run;
}

std::string ListingAfterFormatCheck(const std::string& path, void (*task)(TaskContext&),
                                    const std::function<void(ProgramState&)>& configure) {
    ProgramState state;
    state.run.fileNames = {"doc.txt"};
    state.run.fileIndex = 1;
    if (configure) configure(state);
    ResultState result;
    result.workFile = path;
    TextCanvas canvas;
    Listing listing(canvas);
    RecordingUi ui;
    TaskContext context{state, result, listing, ui};
    FormatCheck(context);
    listing.ClearListing();
    task(context);
    return canvas.Render(false);
}

std::size_t CountIn(const std::string& text, const std::string& needle) {
    std::size_t count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

void ReplaceLine(std::vector<std::string>& lines, const std::string& from, const std::string& to) {
    const auto it = std::find(lines.begin(), lines.end(), from);
    ASSERT_NE(it, lines.end()) << from;
    *it = to;
}

FormatRun RunFormatCheckOnLines(const std::vector<std::string>& utf8Lines,
                                const std::function<void(ProgramState&)>& configure) {
    TempDir dir;
    const std::string path = dir.File("doc.txt");
    WriteSjisLines(path, utf8Lines);
    return RunFormatCheckOn(path, configure);
}

}  // namespace kiran::testing
