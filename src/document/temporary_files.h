// The temporary working texts of converted documents, kept in a folder of the
// run's own inside the data folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/working_texts.h"

namespace kiran {

// The working text of a converted document: its bare name with the last three
// characters replaced by "$$$", in this run's folder inside the data folder
// (WorkingTexts::RunFolder). SPEC.JSW gives <run folder>/SPEC.$$$. Documents of
// one run that differ only in their extension share it (they are converted one
// after the other); two runs never do. Empty when the run folder cannot be made.
std::string TemporaryTextPath(WorkingTexts& texts, const std::string& dataFolder,
                              std::string_view documentName);

// Removes the working texts this run wrote (`created`, taken from
// ProgramState::workingTexts) and the backups that renumbering made of them;
// returns how many files went. Nothing outside the run folder is removed, so a
// user's own "*.$$$" in the data folder stays. The file at `keep` stays too
// (and stays listed): the working text of the document the result window
// still shows, which the abstract generation reads. Without it the run
// folder goes as well.
int RemoveTemporaryFiles(WorkingTexts& created, const std::string& keep = {});

// The cleanup of an interrupted run: ends the outside programs still running
// (their whole process groups), removes their folders, the working texts and
// the run folder. Returns how many working texts went.
int EndRunCleanup(WorkingTexts& texts);

}  // namespace kiran
