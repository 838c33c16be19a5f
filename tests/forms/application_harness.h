// A specification folder with party files, the state and the listing a
// generation or a form check runs with.
#pragma once

#include <filesystem>
#include <string>

#include "checks/format/format_check.h"
#include "checks/task_context.h"
#include "common/unicode.h"
#include "listing/listing.h"
#include "listing/text_canvas.h"
#include "support/recording_ui.h"
#include "support/sjis_files.h"

namespace kiran::testing {

class ApplicationHarness {
  public:
    // `spec` is a file under tests/fixtures/application, copied into the
    // folder; the fixture party files are copied into the data folder.
    explicit ApplicationHarness(const std::string& spec = "ABC123M.TXT", bool partyFiles = true)
        : listing(canvas) {
        namespace fs = std::filesystem;
        fs::create_directory(dataDir());
        if (!spec.empty()) fs::copy_file(FixturePath("application/" + spec), folder.File(spec));
        if (partyFiles) {
            for (const char* name : {"kiran-g.txt", "kiran-b.txt"}) {
                fs::copy_file(FixturePath(std::string("application/") + name),
                              dataDir() + "/" + name);
            }
        }
        state.dataFolder = dataDir();
        state.run.fileDir = folder.Path();
        state.run.fileNames = {spec};
        state.run.fileIndex = 1;
        state.settings.commissionerName = Sj("佐藤　一郎");
        result.workFile = folder.File(spec);
        result.sourceFile = result.workFile;
    }

    std::string dataDir() const { return folder.File("data"); }
    TaskContext Context() { return TaskContext{state, result, listing, ui, &window}; }

    // The format check of the specification, silent, for its title, claim count and kind.
    void RunFormatCheck() {
        TaskContext context = Context();
        FormatCheck(context);
        listing.ClearListing();
        listing.ResetErrorCount();
    }

    std::string Listed() const { return canvas.Render(false); }

    TempDir folder;
    ProgramState state;
    ResultState result;
    TextCanvas canvas;
    Listing listing;
    RecordingUi ui;
    RecordingWindow window;
};

}  // namespace kiran::testing
