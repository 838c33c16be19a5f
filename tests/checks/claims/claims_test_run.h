// Runs the claims analysis on a small description built from claim bodies,
// with the state the format check would leave set directly.
#pragma once

#include <string>
#include <vector>

#include "checks/claims/claims_analysis.h"
#include "checks/task_context.h"
#include "common/unicode.h"
#include "common/width.h"
#include "listing/listing.h"
#include "listing/recording_canvas.h"
#include "support/recording_ui.h"
#include "support/sjis_files.h"

namespace kiran::testing {

// The lines of a description holding the claims with these bodies (UTF-8),
// followed by a section tag so every claim is complete.
inline std::vector<std::string> DescriptionWithClaims(const std::vector<std::string>& bodies) {
    std::vector<std::string> lines = {"【書類名】明細書", "【発明の名称】傘", "【特許請求の範囲】"};
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        lines.push_back("　　【請求項" + SjisToUtf8(sjis::WideNumText(static_cast<int>(i) + 1)) +
                        "】");
        lines.push_back("　" + bodies[i]);
    }
    lines.push_back("【発明の詳細な説明】");
    return lines;
}

// One analysis with its own listing on a recording canvas.
class ClaimsRun {
  public:
    ClaimsRun() : ClaimsRun(nullptr) {}
    // The listing draws on `screen` instead of the recording canvas.
    explicit ClaimsRun(ListingCanvas* screen) : listing(screen != nullptr ? *screen : canvas) {
        state.run.taskFlags[kTaskClaims] = 1;
        state.run.fileNames = {"doc.txt"};
        state.run.fileIndex = 1;
        result.summary.docKind = kDocDescription;
    }
    ClaimsRun(const ClaimsRun&) = delete;
    ClaimsRun& operator=(const ClaimsRun&) = delete;

    TaskContext Context() { return TaskContext{state, result, listing, ui}; }

    // Writes the document and analyses it; claimCount is the number of bodies
    // unless given.
    void Analyze(const std::vector<std::string>& bodies, int claimCount = -1) {
        result.workFile = dir.File("doc" + std::to_string(++runs) + ".txt");
        WriteSjisLines(result.workFile, DescriptionWithClaims(bodies));
        AnalyzeLines(claimCount >= 0 ? claimCount : static_cast<int>(bodies.size()));
    }
    void AnalyzeLines(int claimCount) {
        result.summary.claimCount = claimCount;
        TaskContext context = Context();
        AnalyzeClaims(context, claims);
    }

    // Messages of the analysis in the order written (UTF-8).
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const Finding& finding : listing.Findings()) {
            if (finding.task == "claims") out.push_back(SjisToUtf8(finding.message));
        }
        return out;
    }

    // The recorded text run that is exactly this label, or nullptr.
    const RecordingCanvas::Text* Label(const RecordingCanvas& on,
                                       const std::string& sjisLabel) const {
        for (const auto& text : on.texts) {
            if (text.sjis == sjisLabel) return &text;
        }
        return nullptr;
    }

    TempDir dir;
    RecordingCanvas canvas;
    Listing listing;
    ProgramState state;
    ResultState result;
    ClaimLists claims;  // the analysis's lists, kept for the test to read
    RecordingUi ui;
    int runs = 0;
};

}  // namespace kiran::testing
