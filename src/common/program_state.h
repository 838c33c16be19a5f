// The program-wide state: one object, created by the front end and passed
// to every part that reads or writes it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kiran {

// Indices into ProgramState::taskFlags.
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

inline constexpr int kMaxTaskFlags = 16;

// Indices into ProgramState::fileNamePatterns.
enum FileNamePatternIndex : int {
    kPatternApplication = 0,
    kPatternDescription = 1,
    kPatternAbstract = 2,
    kPatternReference = 3,
};

// Which filing layout the checks apply.
enum class LayoutProfile { kAuto, kOld, kCurrent };

struct ProgramState {
    // Data folder of the settings file, the party files and temporary files.
    std::string dataFolder;

    // Selected files. Names are in the platform's encoding (UTF-8 here).
    std::string fileDir;
    std::vector<std::string> fileNames;  // FileNames(1..FileCount) is fileNames[0..]
    std::string fileListText;
    int fileIndex = 0;  // 1-based number of the file in hand; 0 before the first
    int FileCount() const { return static_cast<int>(fileNames.size()); }

    // 0 or 1. Flags 0 to 7 are the main window's boxes (TaskIndex); tasks
    // registered after the standard ones take the flags after them.
    std::array<int, kMaxTaskFlags> taskFlags{};
    bool Task(int index) const {
        return index >= 0 && index < kMaxTaskFlags && taskFlags[index] == 1;
    }

    std::string prevFileList;
    std::string prevFileDir;
    std::array<std::string, 4> fileKinds;  // file-dialog patterns
    std::array<std::string, 4> fileNamePatterns{"*G", "*M", "*Y", "*"};

    // Settings, in Windows-31J where they are document text.
    std::string ignoreChar;              // 0 or 1 character
    std::string commissionerName;        // Windows-31J
    std::string jstxPath;                // converter of the Ichitaro route
    std::string officePath = "soffice";  // office program standing in for the Word exchange
    bool checkBlanks = true;
    bool checkParagraphs = true;
    bool renumberAllowed = true;
    bool parisNotDefault = true;
    LayoutProfile layoutProfile = LayoutProfile::kAuto;

    // Left by the input conversion.
    bool convertedInput = false;
    bool htmlInput = false;

    // Application form generation.
    std::string generatedPath;
    std::array<int, 3> ganAskChoice{};
    std::array<std::string, 2> ninCodes;
    bool ganAskCancelled = false;
};

}  // namespace kiran
