#include "session/report_run.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "checks/result_session.h"
#include "common/ordered_jobs.h"
#include "common/paths.h"
#include "document/temporary_files.h"
#include "listing/html_report.h"
#include "listing/listing.h"
#include "listing/svg_canvas.h"
#include "listing/tee_canvas.h"
#include "listing/text_canvas.h"
#include "platform/safe_save.h"
#include "session/file_jobs.h"
#include "session/session_setup.h"

namespace kiran {
namespace {

// Returns at once from each call, so a job never waits for a person.
class QuietUi : public Ui {
  public:
    void ShowMessage(std::string_view, std::string_view) override {}
    bool AskYesNo(std::string_view, std::string_view) override { return false; }
};

// Holds references only, so the listing and both canvases must outlive it. One report must be in
// `reports` before the session starts, since FileFinished fills the last one.
class ReportWindow : public SessionWindow {
  public:
    ReportWindow(Listing& listing, TextCanvas& text, SvgCanvas& picture)
        : listing_(listing), text_(text), picture_(picture) {}
    void FileFinished(int /*fileIndex*/) override {
        listing::FileReport& report = reports.back();
        report.findings = listing_.Findings();
        for (const Finding& finding : report.findings) {
            if (finding.counted) ++report.errorCount;
        }
        report.listingText = text_.Render(false);
        listing::SplitAroundDiagram(picture_, report);
        finished = true;
    }
    std::vector<listing::FileReport> reports;
    // Stays false when the session ends without finishing its file; the caller then marks the
    // report "not checked".
    bool finished = false;

  private:
    Listing& listing_;
    TextCanvas& text_;
    SvgCanvas& picture_;
};

// A folder removed with everything in it when the run is over.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) base = "/tmp";
        std::string pattern = (base / "kiran-report-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place. On failure path_ stays empty,
        // which the caller takes as a reason to give up.
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~ScratchFolder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace

std::vector<listing::FileReport> CheckFilesForReport(const ProgramState& original) {
    ProgramState state = original;
    ScratchFolder scratch;
    if (scratch.Path().empty()) return {};
    state.dataFolder = scratch.Path();
    state.run.taskFlags[kTaskRenumber] = 0;
    state.run.taskFlags[kTaskHtmlOnly] = 0;
    state.run.taskFlags[kTaskPrintOnly] = 0;
    // Taken after the three flags are cleared, so each job gets the reduced task set.
    const auto tasks = state.run.taskFlags;
    const std::vector<std::string> names = state.run.fileNames;

    // The files are checked side by side, each with a state of its own whose
    // working texts are its own, and reported in the order of the run.
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(JoinPath(state.run.fileDir, name));
    std::vector<listing::FileReport> reports(names.size());
    OrderedJobs jobs;
    jobs.count = names.size();
    jobs.threads = FileJobCount(0, names.size());
    // Needs jobs.threads from the line before: 3 files on 8 cores run 3 at once with 2 threads
    // each.
    state.run.threadsPerFile = ThreadsPerFile(jobs.threads);
    jobs.after = FilesCheckedInTurn(paths);
    jobs.work = [&](std::size_t i) {
        ProgramState own = state;
        own.workingTexts = WorkingTexts();
        own.run.fileNames = {names[i]};
        own.run.taskFlags = tasks;
        QuietUi ui;
        OutsidePrograms programs(own);
        TextCanvas text;
        SvgCanvas picture;
        TeeCanvas both(text, picture);
        Listing listing(both);
        ReportWindow window(listing, text, picture);
        window.reports.push_back({});
        window.reports.back().path = paths[i];
        ResultSession session(own, listing, ui, window);
        WireSession(session, own, ui, programs);
        session.Start();
        if (!window.finished) window.reports.back().error = "not checked";
        RemoveTemporaryFiles(own.workingTexts);
        // Each job writes only its own element of a vector sized beforehand, so no lock is needed.
        reports[i] = std::move(window.reports.back());
    };
    jobs.deliver = [](std::size_t) { return true; };
    RunOrderedJobs(jobs);
    return reports;
}

bool SaveRunAsHtml(const ProgramState& state, const std::string& path) {
    return SaveFileSafely(path, listing::RenderHtml(CheckFilesForReport(state)));
}

}  // namespace kiran
