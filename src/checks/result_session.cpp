/*
 * Takes the selected documents one at a time through conversion, a check of the working text, the
 * selected tasks and any output file, and pages between them. The position in the run is the
 * 1-based state_.run.fileIndex, which RunTasks raises before it works, so PrevFile and RepeatFile
 * set it to one less than the file they want. result_ holds what is known of the current document
 * and is refilled for each one. Going on to the next file is a nested call of RunTasks: code after
 * NextFile runs once the later files are done.
 */
#include "checks/result_session.h"

#include "checks/conversion_notes.h"
#include "checks/format/format_check.h"
#include "checks/html/html_output.h"
#include "checks/task_start.h"
#include "common/paths.h"
#include "common/unicode.h"
#include "document/line_reader.h"

namespace kiran {
namespace {}  // namespace

// Sorts by size first: below zero is missing, above zero is tested for binary data and then for
// overlong lines, and zero is left to the conversion cases at the end. Each refusal is reported
// here, so the caller just picks the next step from the returned value.
WorkFileCheck CheckWorkFile(ResultState& result, Ui& ui) {
    const std::int64_t size = FileByteSize(result.workFile);
    if (size < 0) {
        ui.ShowMessage(kTitleProgram,
                       Utf8ToSjis(result.workFile) + Sj("はありませんので、メイン画面に戻ります"));
        return WorkFileCheck::kMissing;
    }
    if (size > 0) {
        if (StartsWithBinaryData(result.workFile)) {
            // A binary file would only give a listing of noise, and renumbering would rewrite it.
            ui.ShowMessage(kTitleProgram,
                           Utf8ToSjis(result.sourceFile) +
                               Sj("はテキストファイルではありませんので、処理しません"));
            return WorkFileCheck::kNotText;
        }
        if (HasLineLongerThan(result.workFile, kMaxLineBytes)) {
            // Every task holds a line whole: a line of megabytes is no paragraph
            // (a text without line ends, as a rule) and would cost its size many times over.
            ui.ShowMessage(kTitleProgram,
                           Utf8ToSjis(result.sourceFile) +
                               Sj("には４ＭＢを超える長さの行がありますので、処理しません"));
            return WorkFileCheck::kLineTooLong;
        }
        return WorkFileCheck::kUsable;
    }
    // The recursion goes one level deep at most, because workFile then equals sourceFile and this
    // condition fails. If the source is empty too, convertedInput is still set on the second pass,
    // which therefore ends in kNotConverted and not in kEmpty.
    if (result.convertedInput && result.workFile != result.sourceFile) {
        // The converter wrote nothing: the document may be plain text after all.
        result.workFile = result.sourceFile;
        const WorkFileCheck retry = CheckWorkFile(result, ui);
        if (retry == WorkFileCheck::kUsable) result.convertedInput = false;
        return retry;
    }
    const std::string crlf = "\r\n";
    if (result.convertedInput) {
        ui.ShowMessage(kTitleProgram,
                       "[ " + Utf8ToSjis(result.sourceFile) +
                           Sj(" ]は中身が一太郎形式のファイルではありません。") + crlf +
                           Sj("その後にもこのメッセージが表示された場合は、") + crlf +
                           Sj("ワープロ等でこのファイルを再編集してください。"));
        result.convertedInput = false;
        return WorkFileCheck::kNotConverted;
    }
    ui.ShowMessage(kTitleProgram, Utf8ToSjis(result.sourceFile) +
                                      Sj("はワープロ等で編集中である等の問題がありますので") +
                                      crlf + Sj("ワープロ等で閉じて再度実行してください。"));
    return WorkFileCheck::kEmpty;
}

// Keeps references, so all four objects must outlive the session.
ResultSession::ResultSession(ProgramState& state, Listing& listing, Ui& ui, SessionWindow& window)
    : state_(state), listing_(listing), ui_(ui), window_(window) {}

// Zero is the position before the first file; RunTasks raises it to 1.
void ResultSession::Start() {
    state_.run.fileIndex = 0;
    RunTasks();
}

// The range test guards fileNames when no file is current, as at index 0 or FileCount() + 1; the
// name is then empty. The second of five files ends in ( 2 / 5 ).
std::string ResultSession::Caption() const {
    const std::string name =
        state_.run.fileIndex >= 1 && state_.run.fileIndex <= state_.run.FileCount()
            ? Utf8ToSjis(state_.run.fileNames[state_.run.fileIndex - 1])
            : std::string();
    return Sj("結果報告（明細書） - [ ") + name + " ]  ( " + std::to_string(state_.run.fileIndex) +
           " / " + std::to_string(state_.run.FileCount()) + " )";
}

// On false, the busy state and the temporary files are already settled, so RunTasks has nothing
// left to undo.
bool ResultSession::StartPrintOnly() {
    state_.run.taskFlags[kTaskRenumber] = 0;  // no renumbering while printing, nor after it
    // File 1 asks for a new job even if a pointer is still held; a later file asks when none is.
    if (printJob_ == nullptr || state_.run.fileIndex == 1) {
        printJob_ = printService_ != nullptr ? printService_->BeginJob() : nullptr;
    }
    if (printJob_ == nullptr) {
        ui_.SetBusy(false);
        FinishTemporaryFiles();
        return false;
    }
    // The later files of a print-only run continue the job of the first.
    if (!listing_.Printing()) listing_.StartPrinting(*printJob_);
    return true;
}

void ResultSession::RunTasks() {
    result_.checkResultShown = false;
    window_.Repaint();
    result_.renumberDone = false;
    result_.outputWriteFailed = false;

    ++state_.run.fileIndex;
    window_.SetGenerateEnabled(true);
    // NextFile tests the count itself, so this mainly catches a start with no files, where index 1
    // exceeds a count of 0.
    if (state_.run.fileIndex > state_.run.FileCount()) {
        window_.CloseResultWindow();
        return;
    }
    // From here on each way out has to set busy back to false, here or in StartPrintOnly.
    ui_.SetBusy(true);
    window_.SetCaption(Caption());

    const std::string& name = state_.run.fileNames[state_.run.fileIndex - 1];
    result_.sourceFile = JoinPath(state_.run.fileDir, name);
    // These defaults describe an unconverted document. They are set before the converter runs, so
    // that a document it abandons does not leave result_ with the previous file's kind or package.
    result_.workFile = result_.sourceFile;
    result_.convertedInput = false;
    result_.htmlInput = false;
    result_.unicodeInput = UnicodeSource{};
    result_.docxInput.reset();
    // Without a converter the source serves as its own working text, with both flags false.
    std::optional<WorkingText> text = convert_
                                          ? convert_(result_.sourceFile)
                                          : WorkingText{result_.sourceFile, false, false, {}, {}};
    if (!text) {
        ui_.SetBusy(false);
        NextFile();
        return;
    }
    result_.workFile = std::move(text->path);
    result_.convertedInput = text->converted;
    result_.htmlInput = text->html;
    result_.unicodeInput = std::move(text->unicode);
    result_.docxInput = std::move(text->docx);
    window_.Repaint();

    if (state_.run.Task(kTaskPrintOnly) && !StartPrintOnly()) return;
    if (listing_.Printing()) listing_.PrintEmptyLines(4);

    // The outcomes differ in where the run goes: a missing file closes the report, a failed
    // conversion stays at this file, and the other refusals move on to the next.
    switch (CheckWorkFile(result_, ui_)) {
        case WorkFileCheck::kUsable:
            break;
        case WorkFileCheck::kMissing:
            // As its message says, the run goes back to the main window.
            ui_.SetBusy(false);
            FinishTemporaryFiles();
            CloseReport();
            return;
        case WorkFileCheck::kNotConverted:
            ui_.SetBusy(false);
            FinishTemporaryFiles();
            return;
        case WorkFileCheck::kEmpty:
        case WorkFileCheck::kNotText:
        case WorkFileCheck::kLineTooLong:
            ui_.SetBusy(false);
            FinishTemporaryFiles();
            NextFile();
            return;
    }

    RunSelectedTasks();
    TaskContext context = Context();
    ListConversionNotes(context);

    ui_.SetBusy(false);
    FinishTemporaryFiles();
    window_.FileFinished(state_.run.fileIndex);

    // A print-only run pages on by itself. StopPrinting stands after NextFile because the later
    // files print to the same job within that call. With two files, file 1 gets back here with the
    // index at 2 and closes the report.
    if (state_.run.Task(kTaskPrintOnly)) {
        NextFile();
        if (state_.run.fileIndex >= state_.run.FileCount()) CloseReport();
        listing_.StopPrinting();
        printJob_ = nullptr;
    }
}

// Passes over the registry three times: to see what the selected tasks need, to run those that
// give the summary, and to run the rest. The summary is emptied first so that the previous
// document's kind cannot pass for this one's.
void ResultSession::RunSelectedTasks() {
    result_.summary = FormatSummary{};
    TaskContext context = Context();
    bool summaryNeeded = false;
    bool summarySelected = false;
    for (const TaskEntry& task : tasks_.Tasks()) {
        if (!state_.run.Task(task.flag)) continue;
        summaryNeeded = summaryNeeded || task.needsSummary;
        summarySelected = summarySelected || task.givesSummary;
    }
    // The later tasks need the document kind and counts of this very document,
    // so the format check runs (silently when not selected) whenever any of them does.
    for (const TaskEntry& task : tasks_.Tasks()) {
        if (!task.givesSummary) continue;
        if (state_.run.Task(task.flag)) {
            listing_.SetTask(task.name);
            task.run(context);
        }
    }
    if (summaryNeeded && !summarySelected) SilentFormatCheck();

    // Leaving here skips WriteOutputFile as well. The buttons stay off until RunTasks enables them
    // for the next file.
    if (summaryNeeded && !result_.summary.IsDescription()) {
        listing_.ListLine(0, "");
        listing_.ListLine(0, Sj("明細書ではないので、これ以上しません"));
        window_.SetGenerateEnabled(false);
        return;
    }
    for (const TaskEntry& task : tasks_.Tasks()) {
        if (task.givesSummary) continue;
        window_.Repaint();
        if (task.rewritesDocument &&
            (state_.run.Task(kTaskHtmlOnly) || state_.run.Task(kTaskPrintOnly)))
            continue;
        if (!state_.run.Task(task.flag) || !task.run) continue;
        listing_.SetTask(task.name);
        WriteTaskStart(tasks_, task, context);
        task.run(context);
    }
    window_.Repaint();
    listing_.Refresh();
    WriteOutputFile();
}

// The caller wants just the summary in result_, so whatever the check listed is wiped afterwards.
void ResultSession::SilentFormatCheck() {
    TaskContext context{state_, result_, listing_, ui_, &window_};
    FormatCheckSilently(context);
    listing_.ClearListing();
}

// Writes for an HTML-only run, or when renumbering changed a converted text. A renumbered plain
// text returns early, as convertedInput is false.
void ResultSession::WriteOutputFile() {
    // A Word document read from its package was renumbered in place.
    const bool renumberedCopy = state_.run.Task(kTaskRenumber) && result_.renumberDone &&
                                result_.convertedInput && !result_.docxInput;
    if (!state_.run.Task(kTaskHtmlOnly) && !renumberedCopy) return;
    result_.outputWriteFailed = !WriteConvertedOutput(Context());
}

void ResultSession::FinishTemporaryFiles() {
    if (cleanup_) cleanup_();
}

void ResultSession::NextFile() {
    if (state_.run.fileIndex < state_.run.FileCount()) {
        ui_.SetBusy(true);
        RunTasks();
        return;
    }
    state_.run.fileListText.clear();
    listing_.ClearListing();
    window_.CloseResultWindow();
}

// Steps back two because RunTasks adds one: from file 3 the index drops to 1 and file 2 is run.
void ResultSession::PrevFile() {
    if (state_.run.fileIndex <= 1) {
        CloseReport();
        return;
    }
    state_.run.fileIndex -= 2;
    RunTasks();
}

// Taking one off cancels the one RunTasks adds, so the same file is converted and checked afresh.
void ResultSession::RepeatFile() {
    if (result_.checkResultShown && repeatApplication_) {
        repeatApplication_();
        return;
    }
    state_.run.fileIndex -= 1;
    RunTasks();
}

void ResultSession::CloseReport() {
    state_.run.fileListText.clear();
    listing_.ClearListing();
    window_.CloseResultWindow();
}

// Opens the selected document and not workFile, which may be a conversion.
void ResultSession::EditSource() {
    if (opener_ && !result_.sourceFile.empty()) opener_(result_.sourceFile);
}

// Prints by running the current file again while the listing prints. RepeatFile returns when that
// run is over, so the job can end right after it.
void ResultSession::PrintResult() {
    PrinterCanvas* job = printService_ != nullptr ? printService_->BeginJob() : nullptr;
    if (job == nullptr) return;
    listing_.StartPrinting(*job);
    RepeatFile();
    listing_.StopPrinting();
}

}  // namespace kiran
