// Turns a selected document into the working text every task reads.
#pragma once

#include <chrono>
#include <string>

#include "common/program_state.h"
#include "common/ui.h"
#include "platform/office_converter.h"
#include "platform/process_runner.h"

namespace kiran {

// The result that abandons the document (its message has been shown).
inline constexpr const char* kAbandonDocument = "/";

// Everything a conversion reaches outside the document.
struct ConversionContext {
    ProgramState& state;
    Ui& ui;
    ProcessRunner& processes;  // starts the Ichitaro converter at state.jstxPath
    OfficeConverter& office;   // reads DOC and RTF documents
    // Time allowed to the Ichitaro converter (as to the office program); it is
    // ended with its helpers at the limit. Zero waits as long as it runs.
    std::chrono::milliseconds converterTimeLimit{kDefaultOfficeTimeLimit};
};

// Returns the path of the working text of the document at `documentPath`: the
// document itself for plain text, else a temporary file "<name less its
// extension>.$$$" in state.dataFolder. Returns "/" when the document is to be
// abandoned. Clears and sets state.convertedInput and state.htmlInput, and may
// clear the renumbering task when the user declines it or the text is too large.
// The caller removes temporary files (RemoveTemporaryFiles) when done.
std::string ConvertInput(ConversionContext& ctx, const std::string& documentPath);

}  // namespace kiran
