/*
 * Keeps the user's settings in a text file of key and value lines, each key nine bytes with its
 * "=". Loading first sets either the defaults or, for a file it can open, cleared values; it then
 * applies the lines one by one and finally repairs values that cannot be used. Saving builds the
 * whole text in memory, leaves out some optional lines that would only repeat the default, and
 * writes it in one go. Task options and added tasks come from a registry, so loading and saving
 * should be given the same one. Most texts are UTF-8 in the state and are converted at the file's
 * edge.
 */
#include "session/settings_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "checks/task_registry.h"
#include "common/paths.h"
#include "common/sjis_text.h"
#include "common/unicode.h"
#include "document/line_reader.h"
#include "platform/safe_save.h"

namespace kiran {
namespace {

// Every key is 9 bytes, "=" included.
constexpr std::size_t kKeyBytes = 9;
// "settings=" holds twelve flag digits.
constexpr std::size_t kFlagDigits = 12;
// Digits 0 to 6 are task flags, digits 7 to 10 hold four settings, and digit 11 is written as 0
// and not read.
constexpr int kStoredTaskFlags = 7;
// Tasks added after the standard ones keep their ticks here, one digit per flag
// from kTaskHtmlOnly + 1 on: an older reader skips the key and "settings="
// keeps its twelve digits.
constexpr int kFirstAddedFlag = kTaskHtmlOnly + 1;

// LoadSettings cuts each line after kKeyBytes bytes and compares the whole key, so a key of any
// other length would never match.
constexpr std::string_view kKeyPath = "pathname=";
constexpr std::string_view kKeyKinds[4] = {"filkind0=", "filkind1=", "filkind2=", "filkind3="};
constexpr std::string_view kKeyPrevFile = "prevfile=";
constexpr std::string_view kKeyPrevPath = "prevpath=";
// The index is the index in fileNamePatterns and in kDefaultPatterns: "ganfname=" starts as "*G",
// "seiriban=" as "*".
constexpr std::string_view kKeyPatterns[4] = {"ganfname=", "meifname=", "yoyfname=", "seiriban="};
constexpr std::string_view kKeyIgnoreChar = "musichar=";
constexpr std::string_view kKeyCommissioner = "chokando=";
constexpr std::string_view kKeyConverter = "jstxpath=";
constexpr std::string_view kKeyFlags = "settings=";
constexpr std::string_view kKeyLayout = "layoutpf=";
constexpr std::string_view kKeyOffice = "officepa=";
constexpr std::string_view kKeyAddedTasks = "moretask=";
constexpr std::string_view kKeyEncoding = "encoding=";
// Written only when an editor is chosen.
constexpr std::string_view kKeyEditor = "editorcm=";

// The comparison is exact and in lower case; an unknown value falls back to automatic detection
// instead of failing the load.
InputEncoding ParseEncoding(std::string_view value) {
    const std::string_view text = sjis::TrimBlanks(value);
    if (text == "sjis") return InputEncoding::kSjis;
    if (text == "utf-8") return InputEncoding::kUtf8;
    return InputEncoding::kAuto;
}

const std::array<std::string, 4> kDefaultPatterns{"*G", "*M", "*Y", "*"};

// A placeholder the user replaces in the settings window; two full-width names.
constexpr std::string_view kDefaultCommissionerUtf8 = "○○　○○";

std::string DefaultConverterPath(const std::string& dataFolder) {
    return JoinPath(dataFolder, kDefaultConverterName);
}

// Used when the file is missing, empty or unreadable. state.dataFolder must be set before, as the
// converter path is built from it. Task flags in neither stored range keep their values.
void ApplyDefaults(ProgramState& state) {
    state.run.fileDir.clear();
    for (std::string& kind : state.settings.fileKinds) kind.clear();
    state.settings.prevFileList.clear();
    state.settings.prevFileDir.clear();
    state.settings.fileNamePatterns = kDefaultPatterns;
    state.settings.ignoreChar.clear();
    state.settings.commissionerName = DefaultCommissionerName();
    state.settings.jstxPath = DefaultConverterPath(state.dataFolder);
    state.settings.officePath = std::string(kDefaultOfficeProgram);
    for (int i = 0; i < kStoredTaskFlags; ++i) state.run.taskFlags[i] = 0;
    for (int i = kFirstAddedFlag; i < kMaxTaskFlags; ++i) state.run.taskFlags[i] = 0;
    state.settings.parisNotDefault = true;
    state.settings.checkBlanks = true;
    state.settings.checkParagraphs = true;
    state.settings.renumberAllowed = true;
    state.settings.layoutProfile = LayoutProfile::kAuto;
    state.settings.taskOptions = {};
    state.settings.inputEncoding = InputEncoding::kAuto;
    state.settings.editorCommand.clear();
}

// The values a read starts from: lines the reading never reaches leave them so.
void ClearForReading(ProgramState& state) {
    // Empty texts here are not final: CheckValues later replaces an empty pattern, converter path,
    // office path or commissioner name by its default.
    state.run.fileDir.clear();
    for (std::string& kind : state.settings.fileKinds) kind.clear();
    state.settings.prevFileList.clear();
    state.settings.prevFileDir.clear();
    for (std::string& pattern : state.settings.fileNamePatterns) pattern.clear();
    state.settings.ignoreChar.clear();
    state.settings.commissionerName.clear();
    state.settings.jstxPath.clear();
    state.settings.officePath.clear();
    for (int i = 0; i < kStoredTaskFlags; ++i) state.run.taskFlags[i] = 0;
    for (int i = kFirstAddedFlag; i < kMaxTaskFlags; ++i) state.run.taskFlags[i] = 0;
    // A file whose reading ends before "settings=" keeps these four off, whereas ApplyDefaults
    // turns them on.
    state.settings.parisNotDefault = false;
    state.settings.checkBlanks = false;
    state.settings.checkParagraphs = false;
    state.settings.renumberAllowed = false;
    state.settings.layoutProfile = LayoutProfile::kAuto;
    state.settings.taskOptions = {};
    state.settings.inputEncoding = InputEncoding::kAuto;
    state.settings.editorCommand.clear();
}

// Value of one flag digit; anything that is not a digit counts as 0.
int DigitValue(std::string_view character) {
    // The size test comes first because a character may have two bytes: a full-width digit counts
    // as 0, and so does a missing character.
    if (character.size() == 1 && character[0] >= '0' && character[0] <= '9') {
        return character[0] - '0';
    }
    return 0;
}

// The twelve flag positions: the value right-aligned with zeros in front, a longer
// value losing its first characters.
void ReadFlags(ProgramState& state, std::string_view value) {
    // A saved value has twelve digits. With eight zeros in front that makes twenty characters, and
    // the last twelve are kept, so the zeros drop off again.
    std::string padded = "00000000";
    padded.append(value);
    const std::size_t count = sjis::CharCount(padded);
    const std::string_view digits =
        count > kFlagDigits ? sjis::CharsFrom(padded, count - kFlagDigits) : padded;
    auto digitAt = [&](std::size_t index) { return DigitValue(sjis::MidChars(digits, index, 1)); };
    for (int i = 0; i < kStoredTaskFlags; ++i) {
        // Only the digit 1 is a tick; a 2 reads as 0. The three settings after the flags take any
        // digit but 0 as on.
        state.run.taskFlags[i] = digitAt(static_cast<std::size_t>(i)) == 1 ? 1 : 0;
    }
    state.settings.parisNotDefault = digitAt(7) != 0;
    state.settings.checkBlanks = digitAt(8) != 0;
    state.settings.checkParagraphs = digitAt(9) != 0;
    // Stored the other way round: 1 means locked, so a 0 allows renumbering.
    state.settings.renumberAllowed = digitAt(10) != 1;
}

// Must mirror the positions in ReadFlags. With only the first task ticked and the default settings
// the text is "100000011100": seven flags, three settings on, renumbering not locked, and the
// closing 0.
std::string FlagsText(const ProgramState& state) {
    std::string digits;
    for (int i = 0; i < kStoredTaskFlags; ++i)
        digits.push_back(state.run.taskFlags[i] == 1 ? '1' : '0');
    digits.push_back(state.settings.parisNotDefault ? '1' : '0');
    digits.push_back(state.settings.checkBlanks ? '1' : '0');
    digits.push_back(state.settings.checkParagraphs ? '1' : '0');
    digits.push_back(state.settings.renumberAllowed ? '0' : '1');
    digits.push_back('0');
    return digits;
}

// The words must match those of LayoutText, or a saved profile would come back as automatic.
LayoutProfile ParseLayout(std::string_view value) {
    if (value == "old") return LayoutProfile::kOld;
    if (value == "current") return LayoutProfile::kCurrent;
    return LayoutProfile::kAuto;
}

std::string_view LayoutText(LayoutProfile profile) {
    switch (profile) {
        case LayoutProfile::kOld:
            return "old";
        case LayoutProfile::kCurrent:
            return "current";
        case LayoutProfile::kAuto:
            break;
    }
    return "auto";
}

// Paths live in UTF-8 in the state and in Windows-31J in the file.
std::string FromFile(std::string_view value) { return SjisToUtf8(value); }

void ReadAddedTasks(ProgramState& state, std::string_view value) {
    // The bound drops digits beyond the flag array. Flags without a digit keep the 0 from
    // ClearForReading: "01" ticks only the second added flag.
    for (std::size_t i = 0; i < value.size() && kFirstAddedFlag + i < kMaxTaskFlags; ++i) {
        state.run.taskFlags[kFirstAddedFlag + i] = value[i] == '1' ? 1 : 0;
    }
}

// A task option's line: "1" or "0" is a choice; anything else leaves it unset.
bool ApplyOptionLine(ProgramState& state, const TaskRegistry& tasks, std::string_view key,
                     std::string_view value) {
    for (const TaskEntry& task : tasks.Tasks()) {
        for (const TaskOption& option : task.options) {
            // settingsKey must be nine bytes with its "=", like the fixed keys, because the line
            // was cut at that length and AppendOptionLines writes the key as it stands.
            if (key != option.settingsKey) continue;
            if (value == "1") state.settings.SetOption(option.key, true);
            if (value == "0") state.settings.SetOption(option.key, false);
            // Also true for a value that is neither "1" nor "0": the line belongs to this option
            // and must not be tried as a fixed key.
            return true;
        }
    }
    return false;
}

void ApplyLine(ProgramState& state, const TaskRegistry& tasks, std::string_view key,
               std::string_view value) {
    // Options are tried first, so an option whose key equalled a fixed one would take over that
    // line.
    if (ApplyOptionLine(state, tasks, key, value)) return;
    if (key == kKeyPath) {
        state.run.fileDir = FromFile(value);
    } else if (key == kKeyPrevFile) {
        state.settings.prevFileList = FromFile(value);
    } else if (key == kKeyPrevPath) {
        state.settings.prevFileDir = FromFile(value);
    } else if (key == kKeyIgnoreChar) {
        // Not converted: this character and the commissioner's name stay in the file's encoding in
        // the state too, and SaveSettings writes them back unchanged.
        state.settings.ignoreChar = std::string(value);
    } else if (key == kKeyCommissioner) {
        state.settings.commissionerName = std::string(sjis::TrimBlanks(value));
    } else if (key == kKeyConverter) {
        state.settings.jstxPath = FromFile(sjis::TrimBlanks(value));
    } else if (key == kKeyFlags) {
        ReadFlags(state, value);
    } else if (key == kKeyLayout) {
        state.settings.layoutProfile = ParseLayout(value);
    } else if (key == kKeyAddedTasks) {
        ReadAddedTasks(state, value);
    } else if (key == kKeyOffice) {
        state.settings.officePath = FromFile(sjis::TrimBlanks(value));
    } else if (key == kKeyEncoding) {
        state.settings.inputEncoding = ParseEncoding(value);
    } else if (key == kKeyEditor) {
        state.settings.editorCommand = FromFile(sjis::TrimBlanks(value));
    } else {
        // A key that matches nothing here either is ignored, so lines of unknown keys do no harm
        // to the rest of the reading.
        for (int i = 0; i < 4; ++i) {
            if (key == kKeyKinds[i]) state.settings.fileKinds[i] = FromFile(value);
            if (key == kKeyPatterns[i]) state.settings.fileNamePatterns[i] = FromFile(value);
        }
    }
}

void CheckValues(ProgramState& state) {
    // One empty pattern resets all four, including those that were read well.
    for (const std::string& pattern : state.settings.fileNamePatterns) {
        if (pattern.empty()) {
            state.settings.fileNamePatterns = kDefaultPatterns;
            break;
        }
    }
    // Counts characters, not bytes, so a single full-width character is kept while two half-width
    // ones are cleared.
    if (sjis::CharCount(state.settings.ignoreChar) > 1) state.settings.ignoreChar.clear();
    if (state.settings.jstxPath.empty())
        state.settings.jstxPath = DefaultConverterPath(state.dataFolder);
    // Covers a missing line as well, since ClearForReading left the name empty.
    if (sjis::CharCount(state.settings.commissionerName) < 2) {
        state.settings.commissionerName = DefaultCommissionerName();
    }
    if (state.settings.officePath.empty())
        state.settings.officePath = std::string(kDefaultOfficeProgram);
}

// A value with a line break would split its line and shift every later key.
std::string OneLine(std::string_view value) {
    std::string line;
    for (char c : value) {
        if (c != '\r' && c != '\n') line.push_back(c);
    }
    return line;
}

// Even with an empty value the line keeps its nine key bytes, the least LoadSettings accepts, so
// an empty setting does not end a later reading.
void AppendLine(std::string& out, std::string_view key, std::string_view sjisValue) {
    out.append(key);
    out.append(OneLine(sjisValue));
    out.append("\r\n");
}

// An option's line is written only when it was chosen and differs from what
// unset gives, so that files of the default settings stay as they were.
void AppendOptionLines(std::string& out, const Settings& settings, const TaskRegistry& tasks) {
    for (const TaskEntry& task : tasks.Tasks()) {
        for (const TaskOption& option : task.options) {
            const std::optional<bool> value = settings.Option(option.key);
            // With a default of on, a chosen on writes nothing and a chosen off writes "0". An
            // option that follows the layout is written either way, because leaving it unset would
            // let the layout decide.
            if (!value || (!option.followsLayout && *value == option.defaultOn)) continue;
            AppendLine(out, option.settingsKey, *value ? "1" : "0");
        }
    }
}

void AppendAddedTasks(std::string& out, const ProgramState& state, const TaskRegistry& tasks) {
    // Starts just below the first added flag, so a registry without added tasks returns before any
    // digit is built.
    int last = kFirstAddedFlag - 1;
    for (const TaskEntry& task : tasks.Tasks()) last = std::max(last, task.flag);
    if (last < kFirstAddedFlag) return;
    std::string digits;
    // Runs without gaps up to the registry's highest flag, because a digit's place is its meaning:
    // with three added flags and only the last ticked the text is "001".
    for (int flag = kFirstAddedFlag; flag <= last; ++flag)
        digits.push_back(state.run.taskFlags[flag] == 1 ? '1' : '0');
    // Written only with a tick, so a file without one stays as it was.
    if (digits.find('1') != std::string::npos) AppendLine(out, kKeyAddedTasks, digits);
}

}  // namespace

std::string SettingsFilePath(const std::string& dataFolder) {
    return JoinPath(dataFolder, kSettingsFileName);
}

std::string DefaultCommissionerName() { return Sj(kDefaultCommissionerUtf8); }

// Option lines that the standard registry does not know are passed over.
SettingsSource LoadSettings(ProgramState& state) { return LoadSettings(state, StandardTasks()); }

// The result tells a first start or an empty file (kDefaults) from a file that exists but could
// not be opened (kUnreadable); the state is usable in each case.
SettingsSource LoadSettings(ProgramState& state, const TaskRegistry& tasks) {
    const std::string path = SettingsFilePath(state.dataFolder);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        // An empty file marks that the program has run here; its content comes at close-down.
        // Made only where no file (nor link) is: a file saved meanwhile is never emptied.
        CreateNewEmptyFile(path);
        ApplyDefaults(state);
        return SettingsSource::kDefaults;
    }
    const std::int64_t size = FileByteSize(path);
    if (size == 0) {
        ApplyDefaults(state);
        return SettingsSource::kDefaults;
    }
    LineReader reader;
    // A negative size counts as unreadable and is tested first, so such a file is not opened.
    if (size < 0 || !reader.Open(path)) {
        ApplyDefaults(state);
        return SettingsSource::kUnreadable;
    }
    // Comes only after the file is open, so a failed opening leaves the full defaults and not
    // these blank values.
    ClearForReading(state);
    std::string line;
    bool reading = true;
    while (reading && reader.ReadLine(line)) {
        // A CR alone also ends a line (a value never holds one: saving drops it).
        // A short or blank line ends the reading; a CR that ends a line does not.
        std::string_view rest = line;
        // "encoding=sjis\reditorcm=ed" is applied as two lines. For "encoding=sjis\r" the CR is at
        // 13 and 14 bytes are removed, which leaves nothing, so the loop ends with `reading` still
        // true.
        do {
            const std::size_t cr = std::min(rest.find('\r'), rest.size());
            const std::string_view trimmed = sjis::TrimBlanks(rest.substr(0, cr));
            rest.remove_prefix(std::min(cr + 1, rest.size()));
            // A key with an empty value, such as "prevfile=", has exactly nine bytes and still
            // passes.
            reading = trimmed.size() >= kKeyBytes;
            if (reading)
                ApplyLine(state, tasks, trimmed.substr(0, kKeyBytes), trimmed.substr(kKeyBytes));
        } while (reading && !rest.empty());
    }
    reader.Close();
    // Must follow the last line, since a value may be missing altogether and only now is that
    // certain.
    CheckValues(state);
    return SettingsSource::kRead;
}

bool SaveSettings(const ProgramState& state, SaveFault fault) {
    return SaveSettings(state, StandardTasks(), fault);
}

bool SaveSettings(const ProgramState& state, const TaskRegistry& tasks, SaveFault fault) {
    // Lines are found by key when read, so their order is free; the text is complete before the
    // file is touched.
    std::string out;
    AppendLine(out, kKeyPath, Utf8ToSjis(state.run.fileDir));
    for (int i = 0; i < 4; ++i)
        AppendLine(out, kKeyKinds[i], Utf8ToSjis(state.settings.fileKinds[i]));
    AppendLine(out, kKeyPrevFile, Utf8ToSjis(state.settings.prevFileList));
    AppendLine(out, kKeyPrevPath, Utf8ToSjis(state.settings.prevFileDir));
    for (int i = 0; i < 4; ++i) {
        AppendLine(out, kKeyPatterns[i], Utf8ToSjis(state.settings.fileNamePatterns[i]));
    }
    AppendLine(out, kKeyIgnoreChar, state.settings.ignoreChar);
    AppendLine(out, kKeyCommissioner, state.settings.commissionerName);
    AppendLine(out, kKeyConverter, Utf8ToSjis(state.settings.jstxPath));
    AppendLine(out, kKeyFlags, FlagsText(state));
    AppendLine(out, kKeyLayout, LayoutText(state.settings.layoutProfile));
    AppendLine(out, kKeyOffice, Utf8ToSjis(state.settings.officePath));
    AppendOptionLines(out, state.settings, tasks);
    AppendAddedTasks(out, state, tasks);
    // Written only when chosen, so a file of the default settings stays as it was.
    if (state.settings.inputEncoding == InputEncoding::kSjis) AppendLine(out, kKeyEncoding, "sjis");
    // The automatic encoding and an empty editor command need no line: ClearForReading sets both
    // before the next reading, so a choice taken back is gone after saving.
    if (state.settings.inputEncoding == InputEncoding::kUtf8)
        AppendLine(out, kKeyEncoding, "utf-8");
    if (!state.settings.editorCommand.empty())
        AppendLine(out, kKeyEditor, Utf8ToSjis(state.settings.editorCommand));
    return SaveFileSafely(SettingsFilePath(state.dataFolder), out, fault);
}

// LoadSettings does not do this itself, so a file may tick renumbering and lock it at once. The
// tick is only ever cleared here; allowing renumbering again does not bring it back.
void ApplyRenumberingLock(ProgramState& state) {
    if (!state.settings.renumberAllowed) state.run.taskFlags[kTaskRenumber] = 0;
}

}  // namespace kiran
