/*
 * Moves the settings window's values between ProgramState and a plain form struct, without
 * touching a window. SettingsFormOf fills the form, and ApplySettingsForm writes an edited one
 * back into the state. The write-back goes straight into the state step by step with no rollback,
 * so a caller that gets a refusal holds a partly updated state. Nothing here saves the settings
 * file.
 */
#include "session/settings_form.h"

#include <string_view>

#include "common/name_pattern.h"
#include "common/sjis_text.h"
#include "common/ui.h"
#include "common/unicode.h"
#include "session/settings_file.h"

namespace kiran {
namespace {

// Patterns are file-name parts in the platform's encoding (UTF-8): count code points.
std::size_t Utf8CharCount(std::string_view text) {
    std::size_t count = 0;
    // Bytes of the form 10xxxxxx continue a character, so only the others are counted: "あ*" is
    // four bytes but counts as 2.
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::optional<Notice> PatternRefusal(int box, std::string_view pattern) {
    // The reference pattern names no file.
    if (box != kPatternReference && NamePatternLeavesFolder(pattern))
        return Notice{kTitleProgram, Sj("ファイル名に｢/｣｢\\｣｢..｣は使えません")};
    const bool hasStar = pattern.find('*') != std::string_view::npos;
    // A lone "*" has one character and is refused here, though the reference box accepts it. An
    // empty pattern has no star and fails for either kind of box.
    if (box != kPatternReference && (!hasStar || Utf8CharCount(pattern) <= 1))
        return Notice{kTitleProgram, Sj("ファイル名は必ず｢*｣と他の文字を組み合わせてください")};
    if (box == kPatternReference && !hasStar)
        return Notice{kTitleProgram, Sj("整理番号名は必ず｢*｣を用いてください")};
    return std::nullopt;
}

}  // namespace

SettingsForm SettingsFormOf(const ProgramState& state) {
    SettingsForm form;
    // The four boxes show the opposite of the stored flags; ApplySettingsForm must negate the same
    // four.
    form.skipBlankCheck = !state.settings.checkBlanks;
    form.skipParagraphChecks = !state.settings.checkParagraphs;
    form.forbidRenumbering = !state.settings.renumberAllowed;
    form.parisDefault = !state.settings.parisNotDefault;
    form.layoutProfile = state.settings.layoutProfile;
    form.taskOptions = state.settings.taskOptions;
    form.ignoreChar = state.settings.ignoreChar;
    form.fileNamePatterns = state.settings.fileNamePatterns;
    form.jstxPath = state.settings.jstxPath;
    form.commissionerName = state.settings.commissionerName;
    form.inputEncoding = state.settings.inputEncoding;
    form.editorCommand = state.settings.editorCommand;
    return form;
}

std::optional<SettingsRefusal> ApplySettingsForm(
    ProgramState& state, const SettingsForm& form,
    const std::function<void()>& renumberingLockChanged) {
    state.settings.jstxPath = form.jstxPath;
    state.settings.editorCommand = std::string(sjis::TrimBlanks(form.editorCommand));
    state.settings.checkBlanks = !form.skipBlankCheck;
    state.settings.checkParagraphs = !form.skipParagraphChecks;
    state.settings.renumberAllowed = !form.forbidRenumbering;
    state.settings.parisNotDefault = !form.parisDefault;
    state.settings.layoutProfile = form.layoutProfile;
    state.settings.taskOptions = form.taskOptions;
    state.settings.inputEncoding = form.inputEncoding;

    // Needs the new renumberAllowed from above, and must run before the callback so that the
    // callback sees the corrected task flags.
    ApplyRenumberingLock(state);
    if (renumberingLockChanged) renumberingLockChanged();

    state.settings.commissionerName = std::string(sjis::TrimBlanks(form.commissionerName));
    // Trimming comes before the cut; otherwise a leading blank would become the ignored character.
    state.settings.ignoreChar = std::string(sjis::LeftChars(sjis::TrimBlanks(form.ignoreChar), 1));

    // Each pattern is checked just before it is stored: if box 2 is refused, boxes 0 and 1 have
    // their new values while 2 and 3 keep the old ones.
    for (int i = 0; i < 4; ++i) {
        if (auto refusal = PatternRefusal(i, form.fileNamePatterns[i]))
            return SettingsRefusal{i, std::move(*refusal)};
        state.settings.fileNamePatterns[i] = form.fileNamePatterns[i];
    }
    return std::nullopt;
}

}  // namespace kiran
