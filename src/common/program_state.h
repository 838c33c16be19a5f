// The program-wide state, split by concern: settings, the run's selection and
// the generation's answers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/unicode_source.h"
#include "common/working_texts.h"

namespace kiran {

// Indices into RunSelection::taskFlags: the standard tasks' flags and the four
// boxes that are options of them. Tasks added after them take the flags from
// kTaskHtmlOnly + 1 on (TaskEntry::flag).
enum TaskIndex : int {
    kTaskFormatCheck = 0,
    kTaskNumeralCheck = 1,
    kTaskRenumber = 2,
    kTaskClaims = 3,
    kTaskNewNumbers = 4,
    kTaskPrintOnly = 5,
    kTaskDifferencesOnly = 6,
    kTaskHtmlOnly = 7,
};

// The standard boxes and tasks take 10 of them; the rest are for tasks added later.
inline constexpr int kMaxTaskFlags = 32;

// Indices into Settings::fileNamePatterns.
enum FileNamePatternIndex : int {
    kPatternApplication = 0,
    kPatternDescription = 1,
    kPatternAbstract = 2,
    kPatternReference = 3,
};

// Which filing layout the checks apply.
enum class LayoutProfile { kAuto, kOld, kCurrent };

// On/off values by option key; a key not here is unset and follows the
// option's default (or the layout).
class OptionValues {
  public:
    std::optional<bool> Get(std::string_view key) const {
        const auto found = values_.find(key);
        if (found == values_.end()) return std::nullopt;
        return found->second;
    }
    void Set(std::string_view key, std::optional<bool> value) {
        if (value) {
            values_.insert_or_assign(std::string(key), *value);
        } else if (const auto found = values_.find(key); found != values_.end()) {
            values_.erase(found);
        }
    }
    bool operator==(const OptionValues&) const = default;

  private:
    std::map<std::string, bool, std::less<>> values_;
};

// What the settings file keeps, in Windows-31J where it is document text.
struct Settings {
    // The last run's files, for 前回のファイル.
    std::string prevFileList;
    std::string prevFileDir;
    std::array<std::string, 4> fileKinds;  // file-dialog patterns
    std::array<std::string, 4> fileNamePatterns{"*G", "*M", "*Y", "*"};

    std::string ignoreChar;              // 0 or 1 character
    std::string commissionerName;        // Windows-31J
    std::string jstxPath;                // converter of the Ichitaro route
    std::string officePath = "soffice";  // office program standing in for the Word exchange
    bool checkBlanks = true;
    bool checkParagraphs = true;
    bool renumberAllowed = true;
    bool parisNotDefault = true;
    LayoutProfile layoutProfile = LayoutProfile::kAuto;
    InputEncoding inputEncoding = InputEncoding::kAuto;
    // 編集 and "open in the editor": a command line with {file} and {line}
    // (UTF-8); empty opens the document with its associated program.
    std::string editorCommand;
    // The tasks' on/off options (TaskOption::key in the task table).
    OptionValues taskOptions;

    std::optional<bool> Option(std::string_view key) const { return taskOptions.Get(key); }
    void SetOption(std::string_view key, std::optional<bool> value) { taskOptions.Set(key, value); }
};

// The files and tasks of a run, as the main window or the command line chose them.
struct RunSelection {
    // Names are in the platform's encoding (UTF-8 here).
    std::string fileDir;
    std::vector<std::string> fileNames;  // FileNames(1..FileCount) is fileNames[0..]
    std::string fileListText;
    int fileIndex = 0;  // 1-based number of the file in hand; 0 before the first
    int FileCount() const { return static_cast<int>(fileNames.size()); }

    // 0 or 1. Flags 0 to 7 are the main window's boxes (TaskIndex); tasks
    // registered after the standard ones take the flags after them.
    std::array<int, kMaxTaskFlags> taskFlags{};
    // Threads one file's check may use beside the files checked at once.
    unsigned threadsPerFile = 1;
    bool Task(int index) const {
        return index >= 0 && index < kMaxTaskFlags && taskFlags[index] == 1;
    }
};

// The application form or abstract being generated and the generation dialog's answers.
struct GenerationState {
    std::string generatedPath;
    std::array<int, 3> ganAskChoice{};    // day offset, priority kind, special statement
    std::array<std::string, 2> ninCodes;  // applicant and attorney codes
    bool ganAskCancelled = false;
};

// The program-wide state: one object, owned by the front end. The parts that
// change it (the settings window, the main window's boxes, the generation)
// get it writable; the tasks read it through their TaskContext only.
struct ProgramState {
    // Data folder of the settings file, the party files and temporary files.
    std::string dataFolder;
    // Working texts this run wrote into the data folder: the only files its cleanup removes.
    WorkingTexts workingTexts;
    Settings settings;
    RunSelection run;
    GenerationState generation;
};

}  // namespace kiran
