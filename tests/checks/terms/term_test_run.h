// Runs the terminology check on a document for tests.
#pragma once

#include <string>
#include <vector>

#include "checks/task_context.h"
#include "checks/terms/term_check.h"
#include "checks/terms/term_options.h"
#include "listing/listing.h"
#include "listing/text_canvas.h"
#include "support/recording_ui.h"
#include "support/sjis_files.h"

namespace kiran::testing {

// Runs the terminology check once, in the constructor, and keeps the canvas, listing and states it
// worked on so that a test can look at the outcome afterwards. Body() reads the rendered text back
// as lines, while Counted() goes by the recorded findings, so text and count can be checked apart.
struct TermRun {
    TermRun(const std::string& path, TermOptions options) : listing(canvas) {
        state.run.fileNames = {"doc.txt"};
        state.run.fileIndex = 1;
        result.summary.docKind = kDocDescription;
        result.workFile = path;
        // Set over the caller's value, so a test may pass default options.
        options.enabled = true;
        TaskContext context{state, result, listing, ui};
        RunTermCheck(context, options);
    }

    // The listing below the heading and the empty line after it, one UTF-8 line each.
    std::vector<std::string> Body() const {
        std::vector<std::string> lines;
        const std::string text = canvas.Render(false);
        std::size_t start = 0;
        bool body = false;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            const std::string line = text.substr(start, end - start);
            if (body) lines.push_back(line);
            // Set after the push, which leaves the heading itself out.
            body = body || line.rfind("表記ゆれチェック - [", 0) == 0;
        }
        if (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
        return lines;
    }

    int Counted() const {
        int counted = 0;
        for (const Finding& finding : listing.Findings()) counted += finding.counted ? 1 : 0;
        return counted;
    }

    // Declared before listing, which is built on it: members are initialised in declaration order.
    TextCanvas canvas;
    Listing listing;
    ProgramState state;
    ResultState result;
    RecordingUi ui;
};

}  // namespace kiran::testing
