// GenerateDocument: the application form (願書) or the abstract (要約書)
// beside the specification, or the check of the one that already exists.
#pragma once

#include <string>
#include <vector>

#include "checks/task_context.h"
#include "forms/era_date.h"
#include "forms/gan_ask_model.h"
#include "forms/party_files.h"

namespace kiran {

enum GenerateMode : int { kGenerateApplication = 0, kGenerateAbstract = 2 };

// Needs the format check's summary of the specification in hand
// (result.summary: docKind, inventionTitle, claimCount). Derives the output
// name, then either checks the existing non-empty output (CheckApplication,
// or the format check of the abstract) or writes a new one. For a new
// application form `dialog` is asked for the answers; `today` is the first
// day it offers. A non-empty output is never overwritten. `state` is the
// program state `context` shows read-only: the generation's answers go there.
void GenerateDocument(ProgramState& state, TaskContext& context, int mode, GanAskDialog& dialog,
                      Date today);

// What goes into a new application form besides the state's values.
struct ApplicationFormInputs {
    std::string referenceNumber;  // Windows-31J, already full-width
    Date submissionDate;
    std::vector<PartyRecord> applicants;  // selected records, file order
    std::vector<PartyRecord> attorneys;
};

// The form's text, every line ended by CR LF, from the dialog's answers in
// `state` (ganAskChoice) and the format check's results.
std::string ApplicationFormText(const ProgramState& state, const FormatSummary& specification,
                                const ApplicationFormInputs& inputs);

// The records of a party file whose codes occur in `codes` ("1,3"), in file order.
std::vector<PartyRecord> SelectPartyRecords(const std::vector<PartyRecord>& records,
                                            std::string_view codes);

}  // namespace kiran
