// The settings file "kiran.ini" in the data folder: read once at start-up,
// written once at close-down.
//
// The file is Windows-31J text with CR LF line ends, one "key=value" line per
// setting, every key 9 bytes long. Folder and path values are kept in the
// platform's encoding (UTF-8) in ProgramState and converted on the way in and out.
#pragma once

#include <string>
#include <string_view>

#include "checks/task_registry.h"
#include "common/program_state.h"
#include "platform/safe_save.h"

namespace kiran {

inline constexpr std::string_view kSettingsFileName = "kiran.ini";

// Name of the converter of the Ichitaro route, looked for in the data folder by default.
inline constexpr std::string_view kDefaultConverterName = "JSTXT.EXE";

// The office program of the Word route when no path is set: found on PATH.
inline constexpr std::string_view kDefaultOfficeProgram = "soffice";

// Path of the settings file of a data folder.
std::string SettingsFilePath(const std::string& dataFolder);

// The commissioner name written into generated forms until the user sets one (Windows-31J).
std::string DefaultCommissionerName();

// How LoadSettings found the file.
enum class SettingsSource {
    kDefaults,    // missing or empty file: the defaults were applied
    kRead,        // the file was read and its values checked
    kUnreadable,  // the file exists but cannot be read: the state is left as it was
};

// Fills the settings values of `state` from the settings file of state.dataFolder
// (LoadSettings). A missing file is created empty. Task flags 0 to 6 go to
// state.run.taskFlags; the main window copies them into its check boxes.
SettingsSource LoadSettings(ProgramState& state);
// The same with the options and task ticks of `tasks`.
SettingsSource LoadSettings(ProgramState& state, const TaskRegistry& tasks);

// Writes the settings file from `state` (SaveSettings): the 15 lines of the old
// format, then "layoutpf=" and "officepa=". The file is replaced atomically
// (a new file beside it, then a rename), so a failed write keeps the old file.
// Returns false when the file could not be written.
bool SaveSettings(const ProgramState& state, SaveFault fault = {});
// The same with the options and task ticks of `tasks`: each option's line after
// the others, then "moretask=" with the ticks of tasks added after the standard ones.
bool SaveSettings(const ProgramState& state, const TaskRegistry& tasks, SaveFault fault = {});

// Renumbering lock after the settings were read: renumbering may not stay selected
// when it is forbidden. The main window also greys out its two boxes.
void ApplyRenumberingLock(ProgramState& state);

}  // namespace kiran
