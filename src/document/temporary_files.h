// The temporary working texts of converted documents, kept in the data folder.
#pragma once

#include <string>
#include <string_view>

namespace kiran {

// The working text of a converted document: its bare name with the last three
// characters replaced by "$$$", in the data folder. SPEC.JSW gives SPEC.$$$.
// Documents that differ only in their extension share it.
std::string TemporaryTextPath(const std::string& dataFolder, std::string_view documentName);

// Removes every working text "*.$$$" in the data folder, and the backups
// "*.$%$" that renumbering keeps of them; returns how many went. The file at
// `keep` stays: the working text of the document the result window still
// shows, which the abstract generation reads.
int RemoveTemporaryFiles(const std::string& dataFolder, const std::string& keep = {});

}  // namespace kiran
