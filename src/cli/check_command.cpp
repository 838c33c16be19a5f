#include "cli/check_command.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>

#include <fstream>

#include "checks/result_session.h"
#include "cli/interrupt_cleanup.h"
#include "common/paths.h"
#include "common/unicode.h"
#include "document/temporary_files.h"
#include "listing/json_report.h"
#include "listing/listing.h"
#include "listing/svg_canvas.h"
#include "listing/tee_canvas.h"
#include "listing/text_canvas.h"
#include "session/session_setup.h"
#include "session/settings_file.h"

namespace kiran::cli {
namespace {

// Collects each file's listing when the driver finishes it.
class CliWindow : public ResultWindow {
  public:
    CliWindow(Listing& listing, TextCanvas& canvas, FileReport& report)
        : listing_(listing), canvas_(canvas), report_(report) {}
    void FileFinished(int /*fileIndex*/) override {
        report_.findings = listing_.Findings();
        for (const Finding& finding : report_.findings) {
            if (finding.counted) ++report_.errorCount;
        }
        report_.listingText = canvas_.Render(false);
        coloredText_ = canvas_.Render(true);
        finished_ = true;
    }
    bool Finished() const { return finished_; }
    const std::string& ColoredText() const { return coloredText_; }

  private:
    Listing& listing_;
    TextCanvas& canvas_;
    FileReport& report_;
    std::string coloredText_;
    bool finished_ = false;
};

void ApplyTasks(const CheckOptions& options, ProgramState& state) {
    state.taskFlags.fill(0);
    for (const std::string& task : options.tasks) {
        if (task == "format") state.taskFlags[kTaskFormatCheck] = 1;
        if (task == "numerals") state.taskFlags[kTaskNumeralCheck] = 1;
        if (task == "renumber") state.taskFlags[kTaskRenumber] = 1;
        if (task == "claims") state.taskFlags[kTaskClaims] = 1;
    }
    if (options.newNumbers) state.taskFlags[kTaskNewNumbers] = 1;
    if (options.differencesOnly) state.taskFlags[kTaskDifferencesOnly] = 1;
    if (options.htmlOnly) state.taskFlags[kTaskHtmlOnly] = 1;
}

// The SVG of the n-th checked file: FILE.svg, then FILE-2.svg, FILE-3.svg, ...
std::string DiagramPath(const std::string& base, int index) {
    if (index <= 1) return base;
    const std::size_t dot = base.rfind('.');
    const std::size_t slash = base.rfind('/');
    const std::string suffix = "-" + std::to_string(index);
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return base + suffix;
    return base.substr(0, dot) + suffix + base.substr(dot);
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int RunCheckCommand(const CheckOptions& options) {
    ProgramState state;
    state.dataFolder = ResolveDataFolder(options.home, "");
    std::error_code homeError;
    if (!std::filesystem::is_directory(state.dataFolder, homeError)) {
        // Conversions put their working texts there; without it every one would fail.
        std::cerr << "kiran-cli: " << state.dataFolder << ": cannot create the data folder\n";
        return 2;
    }
    const InterruptCleanup interrupts(state.workingTexts);
    LoadSettings(state);
    if (options.layout) state.layoutProfile = *options.layout;
    ApplyTasks(options, state);
    if (state.Task(kTaskRenumber) && !state.renumberAllowed) {
        std::cerr << "kiran-cli: renumbering is forbidden in the settings ("
                  << SettingsFilePath(state.dataFolder) << ")\n";
        return 2;
    }

    const bool color = options.color == ColorMode::kAlways ||
                       (options.color == ColorMode::kAuto && ::isatty(STDOUT_FILENO));
    if (!options.officePath.empty()) state.officePath = options.officePath;
    OutsidePrograms programs(state);
    if (options.officeSeconds > 0)
        programs.Office().SetTimeLimit(std::chrono::seconds(options.officeSeconds));
    CliUi ui(options.answer);
    std::vector<FileReport> reports;
    bool ioError = false;
    bool anyFinding = false;
    int checkedFiles = 0;

    for (const std::string& path : options.files) {
        FileReport report;
        report.path = path;
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            report.error =
                std::filesystem::exists(path, error) ? "not a regular file" : "no such file";
            std::cerr << "kiran-cli: " << path << ": " << report.error << "\n";
            ioError = true;
            reports.push_back(report);
            continue;
        }
        TextCanvas canvas;
        SvgCanvas picture;
        TeeCanvas both(canvas, picture);
        Listing listing(options.diagramPath.empty() ? static_cast<ListingCanvas&>(canvas) : both);
        CliWindow window(listing, canvas, report);
        ResultSession session(state, listing, ui, window);
        WireSession(session, state, ui, programs);
        state.fileDir = FolderOf(path);
        state.fileNames = {NameOf(path)};
        // Each file is asked for on its own: a renumbering declined for (or too large in)
        // the file before does not silently drop it here.
        ApplyTasks(options, state);
        session.Start();
        if (!window.Finished()) {
            report.error = "not checked";
            ioError = true;
        } else if (session.Result().outputWriteFailed) {
            report.error = "output file not written";
            ioError = true;
        }
        if (window.Finished() && !options.diagramPath.empty()) {
            const std::string svgPath = DiagramPath(options.diagramPath, ++checkedFiles);
            if (!WriteTextFile(svgPath, picture.Render())) {
                std::cerr << "kiran-cli: " << svgPath << ": cannot write\n";
                ioError = true;
            }
        }
        if (window.Finished()) report.layoutCurrent = state.layoutCurrent;
        if (report.errorCount > 0) anyFinding = true;
        if (options.format == OutputFormat::kText) {
            std::cout << (color ? window.ColoredText() : report.listingText) << std::flush;
            // The reader went away (a pipe into head): no use checking further files.
            if (!std::cout) break;
        }
        reports.push_back(std::move(report));
    }
    RemoveTemporaryFiles(state.workingTexts);
    if (options.format == OutputFormat::kJson) std::cout << RenderJson(reports);
    std::cout.flush();
    if (ioError || !std::cout) return 2;
    return anyFinding ? 1 : 0;
}

}  // namespace kiran::cli
