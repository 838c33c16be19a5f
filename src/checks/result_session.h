// The result window's driver without the window: runs the selected tasks
// file by file and pages between files. The desktop program's result window
// and the command line both only wire their controls to it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "checks/session_window.h"
#include "checks/task_context.h"
#include "checks/task_registry.h"
#include "common/program_state.h"
#include "common/ui.h"
#include "document/input_conversion.h"
#include "listing/listing.h"

namespace kiran {

// The printer dialog and job of the front end.
class PrintService {
  public:
    virtual ~PrintService() = default;
    // Shows the printer dialog and opens a job; nullptr when the user cancels.
    virtual PrinterCanvas* BeginJob() = 0;
};

// Turns a selected document into the working text every task reads; nothing
// abandons the document (its message has been shown).
using InputConverter = std::function<std::optional<WorkingText>(const std::string& documentPath)>;

// Opens a document with the program the system associates with it.
using DocumentOpener = std::function<void(const std::string& path)>;

enum class WorkFileCheck { kUsable, kMissing, kEmpty, kNotConverted, kNotText, kLineTooLong };

// Whether result.workFile can be checked: a missing, empty or binary working
// text gets its message here. An empty conversion falls back to the source
// file itself (result.workFile then names it).
WorkFileCheck CheckWorkFile(ResultState& result, Ui& ui);

class ResultSession {
  public:
    ResultSession(ProgramState& state, Listing& listing, Ui& ui, SessionWindow& window);

    void SetInputConverter(InputConverter converter) { convert_ = std::move(converter); }
    void SetPrintService(PrintService* printService) { printService_ = printService; }
    void SetDocumentOpener(DocumentOpener opener) { opener_ = std::move(opener); }
    // The tasks a run may choose from, in the order they run (the standard ones
    // unless set).
    void SetTasks(TaskRegistry tasks) { tasks_ = std::move(tasks); }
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
    TaskContext Context() { return TaskContext{state_, result_, listing_, ui_, &window_, &tasks_}; }

  private:
    std::string Caption() const;
    void RunSelectedTasks();
    void SilentFormatCheck();
    bool StartPrintOnly();
    void WriteOutputFile();
    void FinishTemporaryFiles();

    ProgramState& state_;
    Listing& listing_;
    Ui& ui_;
    SessionWindow& window_;
    ResultState result_;
    InputConverter convert_;
    PrintService* printService_ = nullptr;
    DocumentOpener opener_;
    PrinterCanvas* printJob_ = nullptr;
    TaskRegistry tasks_ = StandardTasks();
    std::function<void()> cleanup_;
    std::function<void()> repeatApplication_;
};

}  // namespace kiran
