// What every task works with: the program-wide state, the result window's
// state, the listing and the user interface.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "checks/format/format_summary.h"
#include "checks/session_window.h"
#include "common/program_state.h"
#include "common/ui.h"
#include "common/unicode_source.h"
#include "document/docx_input.h"
#include "listing/listing.h"

namespace kiran {

class TaskRegistry;

// State of the result window for the file in hand.
struct ResultState {
    std::string workFile;    // the working text every pass reads
    std::string sourceFile;  // the file the user selected
    std::string shownName;   // Windows-31J name in headings when not the selected file's
    // How the working text was made (left by the input conversion).
    bool convertedInput = false;
    bool htmlInput = false;
    UnicodeSource unicodeInput;  // the document's UTF-8 or UTF-16 form, kNone for other input
    std::optional<DocxSource> docxInput;  // a .docx read from its package, else nothing
    bool renumberDone = false;
    bool checkResultShown = false;
    bool outputWriteFailed = false;  // the rewritten document beside the source was not written
    // Left by the format check of this document for the later tasks.
    FormatSummary summary;
};

struct TaskContext {
    const ProgramState& state;
    ResultState& result;
    Listing& listing;
    Ui& ui;
    // The window showing the run; none in headless runs of one task.
    SessionWindow* window = nullptr;
    // The table the run walks; none: the standard tasks.
    const TaskRegistry* tasks = nullptr;

    // Caption of the result window (Windows-31J): tasks that find the document
    // to be an abstract or a form say so there.
    void SetCaption(std::string_view sjisCaption) const {
        if (window != nullptr) window->SetCaption(sjisCaption);
    }

    // Name of the file in hand as shown in captions and headings (Windows-31J).
    std::string CurrentFileName() const;
};

}  // namespace kiran
