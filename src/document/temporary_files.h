// The temporary working texts of converted documents, kept in the data folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/working_texts.h"

namespace kiran {

// The working text of a converted document: its bare name with the last three
// characters replaced by "$$$", in the data folder. SPEC.JSW gives SPEC.$$$.
// Documents that differ only in their extension share it.
std::string TemporaryTextPath(const std::string& dataFolder, std::string_view documentName);

// Removes the working texts this run wrote (`created`, taken from
// ProgramState::workingTexts) and the backups that renumbering made of them;
// returns how many files went. Nothing else is removed, so a user's own
// "*.$$$" in the data folder stays. The file at `keep` stays too (and stays
// listed): the working text of the document the result window still shows,
// which the abstract generation reads.
int RemoveTemporaryFiles(WorkingTexts& created, const std::string& keep = {});

}  // namespace kiran
