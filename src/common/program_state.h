// The program-wide state: one object, created by the front end and passed
// to every part that reads or writes it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/working_texts.h"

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

// Bits of ProgramState::docKind.
enum DocKindBit : std::uint16_t {
    kDocApplicationForm = 1,
    kDocDescription = 2,
    kDocAbstract = 4,
    kDocUtilityModel = 16,
};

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
    // Working texts this run wrote into the data folder: the only files its cleanup removes.
    WorkingTexts workingTexts;

    // Selected files. Names are in the platform's encoding (UTF-8 here).
    std::string fileDir;
    std::vector<std::string> fileNames;  // FileNames(1..FileCount) is fileNames[0..]
    std::string fileListText;
    int fileIndex = 0;  // 1-based number of the file in hand; 0 before the first
    int FileCount() const { return static_cast<int>(fileNames.size()); }

    std::array<int, 8> taskFlags{};  // 0 or 1, see TaskIndex
    bool Task(TaskIndex index) const { return taskFlags[index] == 1; }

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

    // Left by the format check for the later tasks.
    std::uint16_t docKind = 0;
    std::string inventionTitle;  // Windows-31J
    int lastClaimNumber = 0;
    int claimCount = 0;
    bool layoutCurrent = false;  // the last format check applied the current layout's rules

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
