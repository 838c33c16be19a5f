// Runs the renumbering on a copy of a document for tests, with the state the
// format check would leave set directly.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "checks/renumber/renumber.h"
#include "checks/task_context.h"
#include "common/unicode.h"
#include "listing/listing.h"
#include "listing/text_canvas.h"
#include "support/recording_ui.h"
#include "support/sjis_files.h"
#include "support/task_start.h"

namespace kiran::testing {

// Gives each run its own temporary folder with the document name SPEC.TXT. A test first writes
// result.workFile, which the constructor only names, then adjusts state or result, calls Run, and
// reads the files and the listing.
class RenumberRun {
  public:
    RenumberRun() : listing(canvas) {
        state.run.taskFlags[kTaskRenumber] = 1;
        state.run.fileNames = {"SPEC.TXT"};
        state.run.fileIndex = 1;
        result.summary.docKind = kDocDescription;
        result.workFile = dir.File("SPEC.TXT");
    }
    // The listing writes to this object's canvas and workFile points into its folder, so a copy
    // would mix two runs.
    RenumberRun(const RenumberRun&) = delete;
    RenumberRun& operator=(const RenumberRun&) = delete;

    void Run(RenumberFaults faults = {}) {
        TaskContext context{state, result, listing, ui};
        StartTask("renumber", context);
        RenumberParagraphs(context, faults);
    }

    std::string Document() const { return ReadBytes(result.workFile); }
    std::string Backup() const { return ReadBytes(dir.File("SPEC.T$T")); }
    bool HasBackup() const { return std::filesystem::exists(dir.File("SPEC.T$T")); }

    // "kind|message" of every finding, UTF-8.
    std::vector<std::string> Findings() const {
        std::vector<std::string> out;
        for (const Finding& finding : listing.Findings()) {
            out.push_back(SjisToUtf8(finding.kind) + "|" + SjisToUtf8(finding.message));
        }
        return out;
    }

    // The last listing line, UTF-8.
    std::string LastLine() const {
        std::string text = canvas.Render(false);
        // Without this the text after the last line break would be empty.
        if (!text.empty() && text.back() == '\n') text.pop_back();
        // For a single line rfind finds nothing, and npos + 1 wraps to 0, which gives the whole
        // text.
        return text.substr(text.rfind('\n') + 1);
    }

    TempDir dir;
    // Must stay declared before listing, which the constructor builds on it.
    TextCanvas canvas;
    Listing listing;
    ProgramState state;
    ResultState result;
    RecordingUi ui;
};

}  // namespace kiran::testing
