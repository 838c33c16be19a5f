// The values of the settings window's boxes and what its ＯＫ does with them,
// without any window. The party records of the tab 出願人等 are the PartyTable's.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "common/program_state.h"
#include "session/notice.h"

namespace kiran {

struct SettingsForm {
    // The four check boxes are ticked to switch a check or a default off.
    bool skipBlankCheck = false;       // " 【 の前の空白をチェックしない"
    bool skipParagraphChecks = false;  // "  段落番号に関するチェックをしない"
    bool forbidRenumbering = false;    // "　番号振りを選択できなくする"
    bool parisDefault = false;         // " パリ条約優先をデフォルトに"
    LayoutProfile layoutProfile = LayoutProfile::kAuto;
    // The tasks' options of the ﾁｪｯｸ tab by key ("前記の先行記載を調べる" ...);
    // unset: partly ticked, as the layout or the default says.
    OptionValues taskOptions;
    InputEncoding inputEncoding = InputEncoding::kAuto;  // "テキストの文字コード"
    std::string ignoreChar;                              // Windows-31J, as typed
    std::array<std::string, 4> fileNamePatterns;         // platform encoding, as typed
    std::string jstxPath;                                // platform encoding
    std::string commissionerName;                        // Windows-31J, as typed
    std::string editorCommand;                           // platform encoding, as typed
};

// The boxes as the window shows them when it opens.
SettingsForm SettingsFormOf(const ProgramState& state);

// A refused ＯＫ: the message and the file-name box that gets the focus.
struct SettingsRefusal {
    int patternBox = 0;  // FileNamePatternIndex
    Notice message;
};

// ＯＫ, in its order: the converter path and the editor command (trimmed of
// blanks), the four flags and the layout; the
// renumbering lock (TaskFlags, then `renumberingLockChanged` for the main
// window's boxes); the commissioner name trimmed of blanks and the ignored
// character trimmed and cut to its first character; then the file-name patterns
// one by one. A refused pattern stops there: everything before it stays applied.
std::optional<SettingsRefusal> ApplySettingsForm(
    ProgramState& state, const SettingsForm& form,
    const std::function<void()>& renumberingLockChanged = {});

}  // namespace kiran
