/*
 * Puts a kiran.ini into a temporary folder, loads it into a program state and checks the values,
 * the reported source and the bytes a later save writes. Loading tells a file it read from one
 * that is missing or empty and one it cannot read; the last two cases end with the same default
 * values. Saving writes a fixed list of keys, adds optional lines only for choices that were made,
 * and replaces the file whole or not at all. Round trips load into a second state, so its values
 * can only come from the file.
 */
#include "session/settings_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include <filesystem>
#include <functional>
#include <optional>

#include "common/unicode.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteSjisLines;

// Points a state at the test's folder, which is where loading and saving look for kiran.ini.
// Taking a new one for each load keeps values of an earlier load from hiding a line that was not
// read.
ProgramState StateIn(const TempDir& dir) {
    ProgramState state;
    state.dataFolder = dir.Path();
    return state;
}

// The values expected when no file could be used. The converter path lies inside the data folder,
// so the folder has to be passed in; the other values do not depend on it.
void ExpectDefaults(const ProgramState& state, const TempDir& dir) {
    EXPECT_EQ(state.settings.fileNamePatterns, (std::array<std::string, 4>{"*G", "*M", "*Y", "*"}));
    EXPECT_EQ(state.settings.commissionerName, DefaultCommissionerName());
    EXPECT_EQ(state.settings.jstxPath, dir.File("JSTXT.EXE"));
    EXPECT_EQ(state.settings.officePath, "soffice");
    EXPECT_TRUE(state.settings.parisNotDefault && state.settings.checkBlanks &&
                state.settings.checkParagraphs && state.settings.renumberAllowed);
    EXPECT_EQ(state.settings.layoutProfile, LayoutProfile::kAuto);
}

TEST(LoadSettings, MissingFileGivesDefaultsAndLeavesAnEmptyFile) {
    TempDir dir;
    ProgramState state = StateIn(dir);
    // Set before the load, so the 0 expected afterwards shows that loading clears task flags even
    // when there is no file to read them from.
    state.run.taskFlags[kTaskRenumber] = 1;
    EXPECT_EQ(LoadSettings(state), SettingsSource::kDefaults);
    ExpectDefaults(state, dir);
    EXPECT_EQ(state.run.taskFlags[kTaskRenumber], 0);
    ASSERT_TRUE(std::filesystem::exists(dir.File("kiran.ini")));
    // The load itself creates the file, with no bytes in it. Only the save below fills it.
    EXPECT_EQ(std::filesystem::file_size(dir.File("kiran.ini")), 0u);

    EXPECT_TRUE(SaveSettings(state));
    const std::string written = ReadBytes(dir.File("kiran.ini"));
    // Seventeen lines are the keys written for every state; the optional ones, such as the editor,
    // add a line only once chosen.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 17);

    ProgramState empty = StateIn(dir);
    // Empties the file just saved. A file without any bytes counts as no file, which is why the
    // source is again the defaults and not a read.
    WriteBytes(dir.File("kiran.ini"), "");
    EXPECT_EQ(LoadSettings(empty), SettingsSource::kDefaults);
    ExpectDefaults(empty, dir);
}

// One case: the lines of the file (UTF-8) and what the state must show afterwards.
struct LoadCase {
    const char* name;
    std::vector<std::string> lines;
    // Gets the folder as well as the state, because the default converter path can only be checked
    // against it.
    std::function<void(const ProgramState&, const TempDir&)> expect;
};

TEST(LoadSettings, ReadsTheLinesByTheirRules) {
    const LoadCase cases[] = {
        {"blank line ends the reading",
         {"pathname=/docs", "musichar=＊", "", "prevpath=/old", "settings=111111111100"},
         [](const ProgramState& s, const TempDir&) {
             EXPECT_EQ(s.run.fileDir, "/docs");
             EXPECT_EQ(SjisToUtf8(s.settings.ignoreChar), "＊");
             EXPECT_EQ(s.settings.prevFileDir, "");
             // The settings line stands after the blank line and has 1 in this place and in the
             // one for the blank check. Both come out as 0 or false because the line is not
             // reached.
             EXPECT_EQ(s.run.taskFlags[0], 0);
             EXPECT_FALSE(s.settings.checkBlanks);
         }},
        {"no settings line: flags false, renumbering forbidden",
         {"pathname=/docs"},
         [](const ProgramState& s, const TempDir& dir) {
             // A file that was read but has no settings line differs from a missing file: there
             // these four are true, here they are all false.
             EXPECT_FALSE(s.settings.parisNotDefault || s.settings.checkBlanks ||
                          s.settings.checkParagraphs || s.settings.renumberAllowed);
             // The value checks still fill the empty patterns, name and paths.
             EXPECT_EQ(s.settings.fileNamePatterns[0], "*G");
             EXPECT_EQ(s.settings.jstxPath, dir.File("JSTXT.EXE"));
             EXPECT_EQ(s.settings.commissionerName, DefaultCommissionerName());
         }},
        {"short flag value is right-aligned",
         {"settings=1011"},
         [](const ProgramState& s, const TempDir&) {
             // Padded on the left to twelve digits, 1011 becomes 000000001011. The first seven
             // digits are the first seven task flags and the eighth is parisNotDefault, so the
             // loop stops before index 7.
             for (int i = 0; i < 7; ++i) EXPECT_EQ(s.run.taskFlags[i], 0) << i;
             EXPECT_FALSE(s.settings.parisNotDefault);
             // The ninth digit is 1 and turns the blank check on, the tenth is 0 and leaves the
             // paragraph check off, and the eleventh is 1, which forbids renumbering: that digit
             // is stored as the negation of renumberAllowed.
             EXPECT_TRUE(s.settings.checkBlanks);
             EXPECT_FALSE(s.settings.checkParagraphs);
             EXPECT_FALSE(s.settings.renumberAllowed);
         }},
        {"long flag value loses its first characters; non-digits count 0",
         {"settings=99101x011010000"},
         [](const ProgramState& s, const TempDir&) {
             // Of the fifteen characters the last twelve count, 01x011010000. The first seven give
             // 0, 1, 0, 0, 1, 1, 0 with x read as 0; the eighth, 1, sets parisNotDefault; the next
             // two switch the checks off; the 0 in the eleventh place allows renumbering.
             EXPECT_EQ(s.run.taskFlags, (std::array<int, kMaxTaskFlags>{0, 1, 0, 0, 1, 1, 0, 0}));
             EXPECT_TRUE(s.settings.parisNotDefault);
             EXPECT_FALSE(s.settings.checkBlanks);
             EXPECT_FALSE(s.settings.checkParagraphs);
             EXPECT_TRUE(s.settings.renumberAllowed);
         }},
        {"two ignored characters are dropped, one double-byte stays",
         {"musichar=ab", "chokando=　山田　太郎　"},
         [](const ProgramState& s, const TempDir&) {
             // In Shift JIS ab and a full-width ＊ are both two bytes long, so the length in bytes
             // cannot decide. The rule has to ask whether the two bytes form one character.
             EXPECT_EQ(s.settings.ignoreChar, "");
             // Only half-width blanks are trimmed.
             EXPECT_EQ(SjisToUtf8(s.settings.commissionerName), "　山田　太郎　");
         }},
        {"one full-width blank as ignored character stays",
         {"musichar=　"},
         [](const ProgramState& s, const TempDir&) {
             EXPECT_EQ(SjisToUtf8(s.settings.ignoreChar), "　");
         }},
        {"an empty pattern resets all four",
         {"ganfname=", "meifname=明細*", "yoyfname=*要", "seiriban=P*"},
         [](const ProgramState& s, const TempDir&) {
             // The patterns stand or fall together: the other three lines hold usable patterns,
             // yet they are given up with the empty first one.
             EXPECT_EQ(s.settings.fileNamePatterns,
                       (std::array<std::string, 4>{"*G", "*M", "*Y", "*"}));
         }},
        {"foreign keys, any order, later value wins, keys are case-sensitive",
         {"color=red", "prevpath=/b", "PATHNAME=/x", "prevpath=/c", "pathname=/a",
          "jstxpath=  /opt/conv  ", "chokando=X", "layoutpf=current"},
         [](const ProgramState& s, const TempDir&) {
             // PATHNAME=/x is passed over as a foreign key, so only the lower-case line counts.
             EXPECT_EQ(s.run.fileDir, "/a");
             EXPECT_EQ(s.settings.prevFileDir, "/c");
             EXPECT_EQ(s.settings.jstxPath, "/opt/conv");
             // A name of one character, here X, is treated as missing and replaced by the default
             // name.
             EXPECT_EQ(s.settings.commissionerName, DefaultCommissionerName());
             EXPECT_EQ(s.settings.layoutProfile, LayoutProfile::kCurrent);
         }},
        {"unknown layout value reads as auto; officepa is read",
         {"layoutpf=new", "officepa= /usr/bin/lo "},
         [](const ProgramState& s, const TempDir&) {
             EXPECT_EQ(s.settings.layoutProfile, LayoutProfile::kAuto);
             EXPECT_EQ(s.settings.officePath, "/usr/bin/lo");
             // No default is filled in for the editor, unlike the office path. Empty means that
             // none was chosen, and saving relies on that to leave the line out.
             EXPECT_TRUE(s.settings.editorCommand.empty());
         }},
        {"editorcm is read, trimmed",
         {"editorcm=  \"/opt/エディタ/ed\" +{line} {file} "},
         [](const ProgramState& s, const TempDir&) {
             // Blanks are trimmed at the two ends only. The quotes, the inner blanks and the
             // placeholders stay as typed.
             EXPECT_EQ(s.settings.editorCommand, "\"/opt/エディタ/ed\" +{line} {file}");
         }},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The case lines are UTF-8 in this source, but the file has to hold Shift JIS, so they go
        // through the converting writer and not WriteBytes.
        WriteSjisLines(dir.File("kiran.ini"), c.lines);
        ProgramState state = StateIn(dir);
        // Even a single usable line makes the file count as read; values it lacks do not turn the
        // result into defaults.
        EXPECT_EQ(LoadSettings(state), SettingsSource::kRead);
        c.expect(state, dir);
    }
}

TEST(SaveSettings, WritesTheFixedOrderAndReadsBackTheSame) {
    TempDir dir;
    // The lines come in another order than the one written, with a foreign key, a trailing blank
    // after the file list and no lines for filkind1, filkind2 and officepa, so each of these rules
    // shows in the saved text.
    WriteSjisLines(
        dir.File("kiran.ini"),
        {"zzz=dropped", "settings=101010110100", "prevfile=明細.txt b.txt ",
         "pathname=/home/u/出願", "filkind0=*.txt", "filkind3=*.htm", "prevpath=/home/u/出願",
         "ganfname=*願", "meifname=*M", "yoyfname=*Y", "seiriban=*", "musichar=＊",
         "chokando=特許　花子", "jstxpath=/opt/jstxt", "layoutpf=old"});
    ProgramState state = StateIn(dir);
    ASSERT_EQ(LoadSettings(state), SettingsSource::kRead);
    ASSERT_TRUE(SaveSettings(state));
    // The foreign key is gone, the two absent kinds are written as empty lines, the blank after
    // b.txt is trimmed and the office path has its default. Every line ends in CR LF, the last one
    // too.
    const std::string expected =
        Sj("pathname=/home/u/出願\r\nfilkind0=*.txt\r\nfilkind1=\r\nfilkind2=\r\n"
           "filkind3=*.htm\r\nprevfile=明細.txt b.txt\r\nprevpath=/home/u/出願\r\n"
           "ganfname=*願\r\nmeifname=*M\r\nyoyfname=*Y\r\nseiriban=*\r\nmusichar=＊\r\n"
           "chokando=特許　花子\r\njstxpath=/opt/jstxt\r\nsettings=101010110100\r\n"
           "layoutpf=old\r\nofficepa=soffice\r\n");
    EXPECT_EQ(ReadBytes(dir.File("kiran.ini")), expected);

    // Loading the program's own output and saving it again must change no byte; otherwise the file
    // would drift with every start of the program.
    ProgramState again = StateIn(dir);
    ASSERT_EQ(LoadSettings(again), SettingsSource::kRead);
    ASSERT_TRUE(SaveSettings(again));
    EXPECT_EQ(ReadBytes(dir.File("kiran.ini")), expected);
}

// The editor is written only once chosen, and reads back the same.
TEST(SaveSettings, KeepsTheEditorCommandOnceChosen) {
    TempDir dir;
    ProgramState state = StateIn(dir);
    ASSERT_EQ(LoadSettings(state), SettingsSource::kDefaults);
    ASSERT_TRUE(SaveSettings(state));
    // Checked before a command is set: the empty editor leaves no line behind, not even one with
    // an empty value.
    EXPECT_EQ(ReadBytes(dir.File("kiran.ini")).find("editorcm="), std::string::npos);
    state.settings.editorCommand = "gedit +{line} {file}";
    ASSERT_TRUE(SaveSettings(state));
    ProgramState again = StateIn(dir);
    ASSERT_EQ(LoadSettings(again), SettingsSource::kRead);
    EXPECT_EQ(again.settings.editorCommand, "gedit +{line} {file}");
}

// The antecedent check follows the layout until the user chooses; only a
// choice is written, so files written before stay byte for byte.
TEST(SaveSettings, AntecedentChoiceIsWrittenOnlyOnceMade) {
    // Three states, not two: no choice made, switched on and switched off. The empty one must not
    // be saved as false.
    for (const std::optional<bool> choice :
         {std::optional<bool>{}, std::optional<bool>{true}, std::optional<bool>{false}}) {
        TempDir dir;
        ProgramState state = StateIn(dir);
        state.settings.SetOption("antecedents", choice);
        ASSERT_TRUE(SaveSettings(state));
        const std::string bytes = ReadBytes(dir.File("kiran.ini"));
        const bool written = bytes.find("antecedn=") != std::string::npos;
        EXPECT_EQ(written, choice.has_value());
        ProgramState again = StateIn(dir);
        again.settings.SetOption("antecedents", true);  // a value the reading must replace
        ASSERT_EQ(LoadSettings(again), SettingsSource::kRead);
        // Compares the optional itself. With no line in the file the preset true has to give way
        // to an empty value, and with a line for false it has to give way to false.
        EXPECT_EQ(again.settings.Option("antecedents"), choice);
    }
}

TEST(SaveSettings, LineBreakInAValueCannotShiftTheLaterKeys) {
    TempDir dir;
    ProgramState state = StateIn(dir);
    LoadSettings(state);
    // The text after the break looks like a settings line whose eleventh digit, 1, forbids
    // renumbering. The state saved here allows it, and that is what has to come back.
    state.settings.commissionerName = Sj("山田\r\nsettings=000000000010");
    ASSERT_TRUE(SaveSettings(state));
    ProgramState back = StateIn(dir);
    LoadSettings(back);
    EXPECT_TRUE(back.settings.renumberAllowed);
}

TEST(SaveSettings, WhatWasReadIsSavedTheSameEachTime) {
    // Found by fuzzing: binary garbage, and a last line "chokando=T" + CR
    // whose CR made a one-character commissioner name pass as two.
    const std::string garbage = ReadBytes(testing::FixturePath("fuzz/settings/lone_cr.ini"));
    // The last value is one full-width ＊ in Shift JIS, written as bytes and followed by a CR. A CR
    // kept as part of the value would make it three bytes instead of one character.
    const std::string crOnly = "pathname=/docs\rchokando=T\rmusichar=\x81\x96\r";
    for (const std::string& text : {garbage, crOnly}) {
        TempDir dir;
        WriteBytes(dir.File("kiran.ini"), text);
        ProgramState first = StateIn(dir);
        LoadSettings(first);
        // Once the CR is taken off, T is a name of one character and gives way to the default.
        EXPECT_EQ(first.settings.commissionerName, DefaultCommissionerName());
        if (text == crOnly) {
            // Lines ended by a CR alone are lines all the same.
            EXPECT_EQ(first.run.fileDir, "/docs");
            EXPECT_EQ(first.settings.ignoreChar, "\x81\x96");
        }
        ASSERT_TRUE(SaveSettings(first));
        const std::string saved = ReadBytes(dir.File("kiran.ini"));
        ProgramState second = StateIn(dir);
        EXPECT_EQ(LoadSettings(second), SettingsSource::kRead);
        ASSERT_TRUE(SaveSettings(second));
        // The comparison sits inside EXPECT_TRUE, so a failure does not print the binary contents,
        // as EXPECT_EQ would.
        EXPECT_TRUE(ReadBytes(dir.File("kiran.ini")) == saved);
    }
}

// A damaged settings file: every line that can be read counts, and a save
// writes all settings whole (18 lines), the same on every later save.
TEST(SaveSettings, DamagedFileIsReadAsFarAsPossibleAndRewrittenWhole) {
    struct Case {
        const char* name;
        std::string text;
        std::string fileDir;  // what pathname= gives
        std::string prevFileDir;
    };
    std::string garbage;
    // The factor is odd, so each run of 256 steps meets every byte value once, CR, LF and zero
    // among them. The bytes are the same in every run of the test, which keeps a failure
    // repeatable.
    for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919) % 256));
    const std::string longPath = "/" + std::string(1024 * 1024, 'd');
    const Case cases[] = {
        {"binary garbage after two lines", "pathname=/docs\r\nprevpath=/old\r\n" + garbage, "/docs",
         "/old"},
        {"a 1 MB line between two others",
         "pathname=/docs\r\nremarks_=" + std::string(1024 * 1024, 'x') + "\r\nprevpath=/old\r\n",
         "/docs", "/old"},
        {"a 1 MB path", "pathname=" + longPath + "\r\nprevpath=/old\r\n", longPath, "/old"},
        {"CR-only line ends", "pathname=/docs\rprevpath=/old\rsettings=1\r", "/docs", "/old"},
        {"missing lines and a cut last line", "prevpath=/old\r\npathname=/do", "/do", "/old"},
        {"trailing blanks", "pathname=/docs  \r\nprevpath=/old \r\n\r\n", "/docs", "/old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir.File("kiran.ini"), c.text);
        ProgramState first = StateIn(dir);
        EXPECT_EQ(LoadSettings(first), SettingsSource::kRead);
        // One case has a path of a megabyte. EXPECT_EQ would print both strings on a failure; this
        // form reports only that they differ.
        EXPECT_TRUE(first.run.fileDir == c.fileDir);
        EXPECT_EQ(first.settings.prevFileDir, c.prevFileDir);
        // The values the file did not give are the defaults.
        EXPECT_EQ(first.settings.commissionerName, DefaultCommissionerName());
        EXPECT_EQ(first.settings.fileNamePatterns[0], "*G");
        ASSERT_TRUE(SaveSettings(first));
        const std::string saved = ReadBytes(dir.File("kiran.ini"));
        EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 17);
        // A save ends its last line too, so a file that was cut off in the middle of a line is
        // whole again.
        EXPECT_EQ(saved.substr(saved.size() - 2), "\r\n");
        ProgramState second = StateIn(dir);
        EXPECT_EQ(LoadSettings(second), SettingsSource::kRead);
        EXPECT_TRUE(second.run.fileDir == c.fileDir);
        ASSERT_TRUE(SaveSettings(second));
        EXPECT_TRUE(ReadBytes(dir.File("kiran.ini")) == saved);
        // Counts the entries of the folder: kiran.ini must be the only one, with no temporary file
        // left from either save.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

TEST(SaveSettings, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const std::string old = "pathname=/keep\r\nsettings=100000000000\r\n";
    WriteBytes(dir.File("kiran.ini"), old);
    ProgramState state = StateIn(dir);
    LoadSettings(state);
    // Makes the new text differ from the old, so that a write that got through would be seen in
    // the comparison.
    state.run.fileDir = "/changed";
    // Covers a failure before the first byte, after one byte and well inside the text. Even 100
    // falls short of the whole: seventeen keys of eight letters, each with an equals sign and CR
    // LF, take 187 bytes without any value.
    for (std::size_t limit : {0, 1, 100}) {
        // The disk fills up after `limit` bytes of the new text.
        EXPECT_FALSE(SaveSettings(state, SaveFault{limit})) << limit;
        EXPECT_EQ(ReadBytes(dir.File("kiran.ini")), old) << limit;
    }
    // The half-written text must be removed as well, so the old file stands alone in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    // A missing data folder: nothing is written and nothing is left behind.
    ProgramState nowhere;
    // Only the name is made here, not the folder. The save must fail without creating it.
    nowhere.dataFolder = dir.File("missing");
    EXPECT_FALSE(SaveSettings(nowhere));
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

TEST(LoadSettings, UnreadableFileGivesDefaultsAndIsNotReplaced) {
    TempDir dir;
    // A folder in the file's place cannot be read, nor replaced by a rename, also for root.
    std::filesystem::create_directory(dir.File("kiran.ini"));
    ProgramState state = StateIn(dir);
    // The values are the same defaults as for a missing file, but the source differs, so a caller
    // can tell that something is there which could not be read.
    EXPECT_EQ(LoadSettings(state), SettingsSource::kUnreadable);
    ExpectDefaults(state, dir);
    EXPECT_FALSE(SaveSettings(state));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("kiran.ini")));
    // The save failed with the target still in place, and it has to clear away whatever it wrote
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(ApplyRenumberingLock, ClearsRenumberingOnlyWhenForbidden) {
    ProgramState state;
    state.run.taskFlags[kTaskRenumber] = 1;
    // A new state allows renumbering, so this first call must leave the flag alone. Only the
    // second, made after the permission is withdrawn, clears it.
    ApplyRenumberingLock(state);
    EXPECT_EQ(state.run.taskFlags[kTaskRenumber], 1);
    state.settings.renumberAllowed = false;
    ApplyRenumberingLock(state);
    EXPECT_EQ(state.run.taskFlags[kTaskRenumber], 0);
}

TEST(SaveSettings, EncodingLineOnlyWhenChosen) {
    // A null line means that the file must not contain the key at all, which is how the automatic
    // choice is stored.
    const std::pair<InputEncoding, const char*> cases[] = {
        {InputEncoding::kAuto, nullptr},
        {InputEncoding::kSjis, "encoding=sjis"},
        {InputEncoding::kUtf8, "encoding=utf-8"},
    };
    for (const auto& [encoding, line] : cases) {
        SCOPED_TRACE(static_cast<int>(encoding));
        TempDir dir;
        ProgramState state = StateIn(dir);
        state.settings.inputEncoding = encoding;
        ASSERT_TRUE(SaveSettings(state));
        const std::string text = ReadBytes(dir.File("kiran.ini"));
        // The line has to be the last of the file. For encoding=sjis, 13 characters and CR LF, it
        // starts 15 bytes before the end; a line in any other place gives another position.
        EXPECT_EQ(text.find("encoding="),
                  line == nullptr ? std::string::npos : text.size() - std::strlen(line) - 2);
        ProgramState again = StateIn(dir);
        again.settings.inputEncoding =
            InputEncoding::kUtf8;  // a file without the line reads as auto
        ASSERT_EQ(LoadSettings(again), SettingsSource::kRead);
        EXPECT_EQ(again.settings.inputEncoding, encoding);
    }
}

}  // namespace
}  // namespace kiran
