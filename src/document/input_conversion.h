// Turns a selected document into the working text every task reads.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "common/program_state.h"
#include "common/ui.h"
#include "document/docx_input.h"
#include "platform/office_converter.h"
#include "platform/process_runner.h"

namespace kiran {

// The text every task reads in place of a document, and how it was made.
struct WorkingText {
    std::string path;        // the document itself for plain text, else a temporary file
    bool converted = false;  // made from the document (HTML, Ichitaro, Word, UTF-8 or UTF-16)
    bool html = false;       // made from an HTML document
    UnicodeSource unicode;   // the document's UTF-8 or UTF-16 form, kNone for other input
    // A Word (.docx) document read from its package: its paragraph map.
    std::optional<DocxSource> docx;
};

// Everything a conversion reaches outside the document.
struct ConversionContext {
    ProgramState& state;
    Ui& ui;
    ProcessRunner& processes;  // starts the Ichitaro converter at state.settings.jstxPath
    OfficeConverter& office;   // reads DOC and RTF documents
    // Time allowed to the Ichitaro converter (as to the office program); it is
    // ended with its helpers at the limit. Zero waits as long as it runs.
    std::chrono::milliseconds converterTimeLimit{kDefaultOfficeTimeLimit};
};

// The working text of the document at `documentPath`: the document itself for
// plain text, else a temporary file "<name less its extension>.$$$" in
// state.dataFolder. Nothing when the document is abandoned (its message has
// been shown). May clear the renumbering task when the user declines it or the
// text is too large. The caller removes temporary files (RemoveTemporaryFiles)
// when done.
std::optional<WorkingText> ConvertInput(ConversionContext& ctx, const std::string& documentPath);

}  // namespace kiran
