#include "cli/check_command.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>

#include <fstream>

#include "checks/result_session.h"
#include "cli/file_part.h"
#include "cli/interrupt_cleanup.h"
#include "cli/output_writer.h"
#include "common/ordered_jobs.h"
#include "common/paths.h"
#include "common/unicode.h"
#include "document/input_conversion.h"
#include "document/source_lines.h"
#include "document/temporary_files.h"
#include "listing/docx_review.h"
#include "listing/listing.h"
#include "listing/svg_canvas.h"
#include "listing/tee_canvas.h"
#include "listing/text_canvas.h"
#include "platform/safe_save.h"
#include "session/file_jobs.h"
#include "session/session_setup.h"
#include "session/settings_file.h"

namespace kiran::cli {
namespace {

// Hands each finding on and keeps a copy: the review copy of a Word
// document needs the file's findings after the run.
class KeepingSink : public FindingSink {
  public:
    explicit KeepingSink(FindingSink& next) : next_(next) {}
    void Add(const FindingView& finding) override {
        kept_.Add(finding);
        next_.Add(finding);
    }
    void Clear() override {
        if (!frozen_) kept_.Clear();
        next_.Clear();
    }
    // The file is done: the listing's erasure after it keeps them.
    void Freeze() { frozen_ = true; }
    std::vector<Finding> Kept() const { return kept_.All(); }

  private:
    FindingSink& next_;
    FindingStore kept_;
    bool frozen_ = false;
};

// Tells the file's writer when the driver finished the file.
class CliWindow : public SessionWindow {
  public:
    CliWindow(FileWriter& file, KeepingSink& kept) : file_(file), kept_(kept) {}
    void FileFinished(int /*fileIndex*/) override {
        kept_.Freeze();
        // The canvases are read here: every call made must have reached them.
        file_.Drained();
        finished_ = true;
    }
    bool Finished() const { return finished_; }

  private:
    FileWriter& file_;
    KeepingSink& kept_;
    bool finished_ = false;
};

void ApplyTasks(const CheckOptions& options, const TaskRegistry& tasks, ProgramState& state) {
    state.run.taskFlags.fill(0);
    for (const std::string& name : options.tasks) {
        if (const TaskEntry* task = tasks.Find(name)) state.run.taskFlags[task->flag] = 1;
    }
    if (options.newNumbers) state.run.taskFlags[kTaskNewNumbers] = 1;
    if (options.differencesOnly) state.run.taskFlags[kTaskDifferencesOnly] = 1;
    if (options.htmlOnly) state.run.taskFlags[kTaskHtmlOnly] = 1;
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

// Whole or not at all, and never through a link: the names after the first
// (FILE-2.svg) are made by the program, and may have been planted.
bool WriteTextFile(const std::string& path, const std::string& text) {
    return SaveFileSafely(path, text);
}

// What every file of a run shares.
struct RunSetup {
    const CheckOptions& options;
    const TaskRegistry& tasks;
    OutputWriter& writer;
    // The run's working texts are removed at its end, not after each file:
    // files checked side by side share the list.
    bool cleanupAtEnd = false;
    std::string ignoreChar;  // of the settings, as the checks read the documents
};

struct FileOutcome {
    listing::FileReport report;  // as the writer filled it
    bool finished = false;
    bool ioError = false;
    bool finding = false;
    std::string diagramSvg;  // with --diagram, the drawn listing
    // With --review: the Word document as it was read, its findings and listing (UTF-8).
    std::optional<DocxSource> docx;
    std::vector<Finding> findings;
    std::string listing;
};

// A file that is no regular file is reported and not checked.
bool ReportUnreadable(listing::FileReport& report, const FileStreams& streams) {
    std::error_code error;
    if (std::filesystem::is_regular_file(report.path, error)) return false;
    report.error =
        std::filesystem::exists(report.path, error) ? "not a regular file" : "no such file";
    streams.err << "kiran-cli: " << report.path << ": " << report.error << "\n";
    return true;
}

// The file's session, wired to the outside programs; with `textLines` it also
// notes the layout lines of the working text before renumbering changes it,
// which lead the findings back to their text lines.
void WireFileSession(ResultSession& session, ProgramState& state, Ui& ui, OutsidePrograms& programs,
                     listing::FileReport* textLines) {
    WireSession(session, state, ui, programs);
    if (textLines == nullptr) return;
    session.SetInputConverter([convert = MakeInputConverter(state, ui, programs), textLines,
                               &state](const std::string& document) {
        std::optional<WorkingText> work = convert(document);
        if (work)
            textLines->firstLayoutLines = FirstLayoutLines(work->path, state.settings.ignoreChar);
        return work;
    });
}

FileOutcome CheckFile(const RunSetup& run, const std::string& path, ProgramState& state,
                      OutsidePrograms& programs, Ui& ui, const FileStreams& streams) {
    FileOutcome outcome;
    listing::FileReport& report = outcome.report;
    report.path = path;
    const std::unique_ptr<FileWriter> file = run.writer.FileStarted(report, streams);
    if (ReportUnreadable(report, streams)) {
        outcome.ioError = true;
        file->FileFinished(false);
        return outcome;
    }
    SvgCanvas picture;
    TeeCanvas both(file->Canvas(), picture);
    ListingCanvas* target = run.options.diagramPath.empty() ? &file->Canvas() : &both;
    // The review copy's comments are the listing's rows: kept beside the output.
    const bool review = !run.options.reviewPath.empty();
    TextCanvas reviewRows;
    TeeCanvas withRows(*target, reviewRows);
    if (review) target = &withRows;
    Listing listing(*target);
    KeepingSink kept(file->Findings());
    listing.SetFindingSink(review ? &kept : &file->Findings());
    CliWindow window(*file, kept);
    ResultSession session(state, listing, ui, window);
    WireFileSession(session, state, ui, programs, run.writer.WantsTextLines() ? &report : nullptr);
    if (run.cleanupAtEnd) session.SetTemporaryCleanup([] {});
    state.run.fileDir = FolderOf(path);
    state.run.fileNames = {NameOf(path)};
    // Each file is asked for on its own: a renumbering declined for (or too large in)
    // the file before does not silently drop it here.
    ApplyTasks(run.options, run.tasks, state);
    session.SetTasks(run.tasks);
    session.Start();
    outcome.finished = window.Finished();
    if (!outcome.finished) {
        report.error = "not checked";
        outcome.ioError = true;
    } else {
        if (session.Result().outputWriteFailed) {
            report.error = "output file not written";
            outcome.ioError = true;
        }
        if (!run.options.diagramPath.empty()) outcome.diagramSvg = picture.Render();
        if (review) {
            outcome.docx = session.Result().docxInput;
            outcome.findings = kept.Kept();
            outcome.listing = reviewRows.Render(false);
        }
        report.layoutCurrent = session.Result().summary.layoutCurrent;
        outcome.finding = file->ErrorCount() > 0;
    }
    if (!file->FileFinished(outcome.finished)) outcome.ioError = true;
    streams.out.flush();
    return outcome;
}

// A question asked on the terminal needs the listing before it on the screen
// and the answer before its file goes on: such a run takes one file at a time.
unsigned JobCount(const CheckOptions& options) {
    if (CliUi::AsksOnTerminal(options.answer)) return 1;
    return FileJobCount(options.jobs, options.files.size());
}

// The SARIF rules' texts: every task's catalogue and the driver's own notes.
listing::RuleTexts RuleTextsOf(const TaskRegistry& tasks) {
    listing::RuleTexts texts;
    for (const TaskEntry& task : tasks.Tasks()) {
        for (const TaskMessage& message : task.messages) texts.emplace(message.code, message.text);
    }
    for (const TaskMessage& message : DriverMessages()) texts.emplace(message.code, message.text);
    return texts;
}

std::unique_ptr<OutputWriter> WriterFor(const CheckOptions& options, const TaskRegistry& tasks,
                                        unsigned jobs) {
    switch (options.format) {
        case OutputFormat::kJson:
            return MakeJsonWriter();
        case OutputFormat::kSarif:
            return MakeSarifWriter(RuleTextsOf(tasks), jobs > 1, STDOUT_FILENO);
        case OutputFormat::kCsv:
            return MakeCsvWriter();
        case OutputFormat::kHtml:
            return MakeHtmlWriter();
        case OutputFormat::kText:
            break;
    }
    return MakeTextWriter(options.color == ColorMode::kAlways ||
                          (options.color == ColorMode::kAuto && ::isatty(STDOUT_FILENO)));
}

// The state every file starts from: the data folder's settings with the
// command line's choices over them. Returns the exit status when the run
// cannot start.
std::optional<int> PrepareState(const CheckOptions& options, const TaskRegistry& tasks,
                                ProgramState& state) {
    state.dataFolder = ResolveDataFolder(options.home, "");
    std::error_code homeError;
    if (!std::filesystem::is_directory(state.dataFolder, homeError)) {
        // Conversions put their working texts there; without it every one would fail.
        std::cerr << "kiran-cli: " << state.dataFolder << ": cannot create the data folder\n";
        return 2;
    }
    LoadSettings(state, tasks);
    if (options.layout) state.settings.layoutProfile = *options.layout;
    for (const auto& [key, value] : options.taskOptions) state.settings.SetOption(key, value);
    if (options.encoding) state.settings.inputEncoding = *options.encoding;
    if (!options.officePath.empty()) state.settings.officePath = options.officePath;
    ApplyTasks(options, tasks, state);
    if (state.run.Task(kTaskRenumber) && !state.settings.renumberAllowed) {
        std::cerr << "kiran-cli: renumbering is forbidden in the settings ("
                  << SettingsFilePath(state.dataFolder) << ")\n";
        return 2;
    }
    return std::nullopt;
}

// What the run has come to so far.
struct RunState {
    bool ioError = false;
    bool anyFinding = false;
    int checkedFiles = 0;
    int reviewedFiles = 0;
};

// With --review, the commented copy of a checked Word document; false on an error.
bool WriteReview(const RunSetup& run, const FileOutcome& outcome, RunState& state,
                 const std::string& ignoreChar) {
    if (!outcome.finished || run.options.reviewPath.empty()) return true;
    const std::string target = DiagramPath(run.options.reviewPath, ++state.reviewedFiles);
    if (!outcome.docx) {
        std::cerr << "kiran-cli: " << outcome.report.path
                  << ": --review takes Word documents (.docx) only\n";
        return false;
    }
    const listing::ReviewStatus status = listing::WriteDocxReview(
        outcome.docx->readFrom, ignoreChar, outcome.findings, outcome.listing, target);
    if (status == listing::ReviewStatus::kWritten) return true;
    std::cerr << "kiran-cli: " << SjisToUtf8(listing::ReviewFailureMessage(status, target)) << "\n";
    return false;
}

// Everything after the file's own output, in the order given. False when the
// reader went away (a pipe into head): no use checking further files.
bool FinishFile(const RunSetup& run, FileOutcome& outcome, RunState& state) {
    if (outcome.finished && !run.options.diagramPath.empty()) {
        const std::string svgPath = DiagramPath(run.options.diagramPath, ++state.checkedFiles);
        if (!WriteTextFile(svgPath, outcome.diagramSvg)) {
            std::error_code error;
            const bool link = std::filesystem::is_symlink(svgPath, error);
            std::cerr << "kiran-cli: " << svgPath
                      << (link ? ": is a symbolic link, not written\n" : ": cannot write\n");
            state.ioError = true;
        }
    }
    if (!WriteReview(run, outcome, state, run.ignoreChar)) state.ioError = true;
    state.ioError = state.ioError || outcome.ioError;
    state.anyFinding = state.anyFinding || outcome.finding;
    run.writer.FileDelivered(std::move(outcome.report));
    std::cout.flush();
    return static_cast<bool>(std::cout);
}

std::unique_ptr<OutsidePrograms> ProgramsFor(ProgramState& state, const CheckOptions& options) {
    auto programs = std::make_unique<OutsidePrograms>(state);
    if (options.officeSeconds > 0)
        programs->Office().SetTimeLimit(std::chrono::seconds(options.officeSeconds));
    return programs;
}

void CheckInTurn(const RunSetup& run, ProgramState& state, RunState& outcome) {
    const std::unique_ptr<OutsidePrograms> programs = ProgramsFor(state, run.options);
    CliUi ui(run.options.answer);
    const FileStreams streams{std::cout, std::cerr, STDOUT_FILENO};
    for (const std::string& path : run.options.files) {
        run.writer.BeforeFileOutput(std::cout);
        FileOutcome file = CheckFile(run, path, state, *programs, ui, streams);
        if (!FinishFile(run, file, outcome)) break;
    }
}

// Each file is checked with its own copy of the state, into its own part of
// the output; the parts are written in the order the files were given.
void CheckSideBySide(const RunSetup& run, unsigned jobs, const ProgramState& state,
                     RunState& outcome) {
    struct Job {
        FilePart part;
        FileOutcome outcome;
    };
    const std::vector<std::string>& files = run.options.files;
    std::vector<std::unique_ptr<Job>> done(files.size());
    OrderedJobs ordered;
    ordered.count = files.size();
    ordered.threads = jobs;
    ordered.after = FilesCheckedInTurn(files);
    ordered.work = [&](std::size_t i) {
        auto job = std::make_unique<Job>();
        ProgramState own = state;
        const std::unique_ptr<OutsidePrograms> programs = ProgramsFor(own, run.options);
        CliUi ui(run.options.answer, job->part.Err());
        const FileStreams streams{job->part.Out(), job->part.Err(), -1};
        job->outcome = CheckFile(run, files[i], own, *programs, ui, streams);
        done[i] = std::move(job);
    };
    ordered.deliver = [&](std::size_t i) {
        std::unique_ptr<Job> job = std::move(done[i]);
        run.writer.BeforeFileOutput(std::cout);
        if (!job->part.CopyTo(std::cout, STDOUT_FILENO, std::cerr)) {
            std::cerr << "kiran-cli: " << files[i]
                      << ": the output's temporary file could not be read back\n";
            outcome.ioError = true;
        }
        return FinishFile(run, job->outcome, outcome);
    };
    RunOrderedJobs(ordered);
}

}  // namespace

int RunCheckCommand(const CheckOptions& options, const TaskRegistry& tasks) {
    ProgramState state;
    const InterruptCleanup interrupts(state.workingTexts);
    if (const std::optional<int> refused = PrepareState(options, tasks, state)) return *refused;
    const unsigned jobs = JobCount(options);
    state.run.threadsPerFile = ThreadsPerFile(jobs);
    const std::unique_ptr<OutputWriter> writer = WriterFor(options, tasks, jobs);
    const RunSetup run{options, tasks, *writer, jobs > 1, state.settings.ignoreChar};
    RunState outcome;
    writer->RunStarted(std::cout);
    if (jobs <= 1) {
        CheckInTurn(run, state, outcome);
    } else {
        CheckSideBySide(run, jobs, state, outcome);
    }
    RemoveTemporaryFiles(state.workingTexts);
    writer->RunFinished(std::cout);
    std::cout.flush();
    if (outcome.ioError || !std::cout) return 2;
    return outcome.anyFinding ? 1 : 0;
}

}  // namespace kiran::cli
