// Runs the reference-numeral check on a document for tests, with the state
// the format check would leave set directly.
#pragma once

#include <string>
#include <vector>

#include "checks/layout_choice.h"
#include "checks/numerals/numeral_check.h"
#include "checks/task_context.h"
#include "common/unicode.h"
#include "listing/listing.h"
#include "listing/text_canvas.h"
#include "support/recording_ui.h"
#include "support/task_start.h"

namespace kiran::testing {

struct NumeralRun {
    explicit NumeralRun(const std::string& path, bool differencesOnly = false,
                        bool consistency = true)
        : listing(canvas) {
        state.settings.SetOption("numeral-consistency", consistency);
        state.run.taskFlags[kTaskNumeralCheck] = 1;
        state.run.taskFlags[kTaskDifferencesOnly] = differencesOnly ? 1 : 0;
        state.run.fileNames = {"doc.txt"};
        state.run.fileIndex = 1;
        state.run.threadsPerFile = 4;  // one file checked on four cores
        result.summary.docKind = kDocDescription;
        result.workFile = path;
        // The layout the format check of the document chooses.
        result.summary.layoutCurrent = UsesCurrentLayout(
            state.settings.layoutProfile, SurveyLayout(path, state.settings.ignoreChar));
        TaskContext context{state, result, listing, ui};
        StartTask("numerals", context);
        NumeralCheck(context);
    }

    // The listing below the five heading lines, one UTF-8 line each.
    std::vector<std::string> Body() const {
        std::vector<std::string> lines;
        const std::string text = canvas.Render(false);
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines.size() > 5 ? std::vector<std::string>(lines.begin() + 5, lines.end())
                                : std::vector<std::string>{};
    }

    TextCanvas canvas;
    Listing listing;
    ProgramState state;
    ResultState result;
    RecordingUi ui;
};

}  // namespace kiran::testing
