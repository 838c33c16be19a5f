// The temporary working texts of converted documents, kept in the data folder.
#pragma once

#include <string>
#include <string_view>

namespace kiran {

// The working text of a converted document: its bare name with the last three
// characters replaced by "$$$", in the data folder. SPEC.JSW gives SPEC.$$$.
// Documents that differ only in their extension share it.
std::string TemporaryTextPath(const std::string& dataFolder, std::string_view documentName);

// Removes every file named "*.$$$" in the data folder; returns how many went.
int RemoveTemporaryFiles(const std::string& dataFolder);

}  // namespace kiran
