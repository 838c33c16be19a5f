// The result window's driver without the window: runs the selected tasks
// file by file and pages between files. The desktop program's result window
// and the command line both only wire their controls to it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "checks/task_context.h"
#include "common/program_state.h"
#include "common/ui.h"
#include "listing/listing.h"

namespace kiran {

// What the driver asks of the window that shows it.
class ResultWindow {
  public:
    virtual ~ResultWindow() = default;
    virtual void SetCaption(std::string_view /*sjisCaption*/) {}
    // The application-form and abstract buttons.
    virtual void SetGenerateEnabled(bool /*enabled*/) {}
    // Processing ended: hide the result window and show the main window.
    virtual void CloseResultWindow() {}
    // The listing of one file is complete (its used height is final).
    virtual void FileFinished(int /*fileIndex*/) {}
    // Lets pending window events run and repaints.
    virtual void Repaint() {}
};

// The printer dialog and job of the front end.
class PrintService {
  public:
    virtual ~PrintService() = default;
    // Shows the printer dialog and opens a job; nullptr when the user cancels.
    virtual PrinterCanvas* BeginJob() = 0;
};

// Turns a selected document into the working text every task reads; "/"
// abandons the document (its message has been shown).
using InputConverter = std::function<std::string(const std::string& documentPath)>;

// Opens a document with the program the system associates with it.
using DocumentOpener = std::function<void(const std::string& path)>;

using TaskFunction = std::function<void(TaskContext&)>;

enum class WorkFileCheck { kUsable, kMissing, kEmpty, kNotConverted, kNotText };

// Whether result.workFile can be checked: a missing, empty or binary working
// text gets its message here. An empty conversion falls back to the source
// file itself (result.workFile then names it).
WorkFileCheck CheckWorkFile(ProgramState& state, ResultState& result, Ui& ui);

class ResultSession {
  public:
    ResultSession(ProgramState& state, Listing& listing, Ui& ui, ResultWindow& window);

    void SetInputConverter(InputConverter converter) { convert_ = std::move(converter); }
    void SetPrintService(PrintService* printService) { printService_ = printService; }
    void SetDocumentOpener(DocumentOpener opener) { opener_ = std::move(opener); }
    // The tasks after the format check, run in the order numerals, renumbering, claims.
    void SetLaterTask(TaskIndex flag, TaskFunction task);
    // Removes the conversions' temporary files after each document.
    void SetTemporaryCleanup(std::function<void()> cleanup) { cleanup_ = std::move(cleanup); }
    // Runs the application-form function again when its check result is shown.
    void SetApplicationRepeat(std::function<void()> repeat) {
        repeatApplication_ = std::move(repeat);
    }

    // Start from the main window: the first selected file.
    void Start();
    // Processes file number fileIndex + 1.
    void RunTasks();
    void NextFile();
    void PrevFile();
    void RepeatFile();
    void CloseReport();
    void EditSource();
    void PrintResult();

    ResultState& Result() { return result_; }
    const ResultState& Result() const { return result_; }
    TaskContext Context() { return TaskContext{state_, result_, listing_, ui_}; }

  private:
    std::string Caption() const;
    void SilentFormatCheck();
    bool StartPrintOnly();
    void WriteOutputFile();
    void FinishTemporaryFiles();

    ProgramState& state_;
    Listing& listing_;
    Ui& ui_;
    ResultWindow& window_;
    ResultState result_;
    InputConverter convert_;
    PrintService* printService_ = nullptr;
    DocumentOpener opener_;
    PrinterCanvas* printJob_ = nullptr;
    std::array<std::pair<TaskIndex, TaskFunction>, 3> laterTasks_{
        {{kTaskNumeralCheck, {}}, {kTaskRenumber, {}}, {kTaskClaims, {}}}};
    std::function<void()> cleanup_;
    std::function<void()> repeatApplication_;
};

}  // namespace kiran
