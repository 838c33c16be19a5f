#include "support/format_run.h"

#include "checks/format_check.h"
#include "checks/listing.h"
#include "checks/task_context.h"
#include "checks/text_canvas.h"
#include "common/paths.h"
#include "support/recording_ui.h"
#include "support/sjis_files.h"

namespace kiran::testing {

FormatRun RunFormatCheckOn(const std::string& path,
                           const std::function<void(ProgramState&)>& configure) {
    FormatRun run;
    run.state.taskFlags[kTaskFormatCheck] = 1;
    run.state.fileDir = FolderOf(path);
    run.state.fileNames = {NameOf(path)};
    run.state.fileIndex = 1;
    if (configure) configure(run.state);
    TextCanvas canvas;
    Listing listing(canvas);
    RecordingUi ui;
    ResultState result;
    result.workFile = path;
    result.sourceFile = path;
    TaskContext context{run.state, result, listing, ui};
    FormatCheck(context);
    run.listing = canvas.Render(false);
    run.errorCount = listing.ErrorCount();
    run.paragraphCount = result.paragraphCount;
    return run;
}

FormatRun RunFormatCheckOnLines(const std::vector<std::string>& utf8Lines,
                                const std::function<void(ProgramState&)>& configure) {
    TempDir dir;
    const std::string path = dir.File("doc.txt");
    WriteSjisLines(path, utf8Lines);
    return RunFormatCheckOn(path, configure);
}

}  // namespace kiran::testing
