#include "session/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/unicode.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteSjisLines;

ProgramState StateIn(const TempDir& dir) {
    ProgramState state;
    state.dataFolder = dir.Path();
    return state;
}

void ExpectDefaults(const ProgramState& state, const TempDir& dir) {
    EXPECT_EQ(state.fileNamePatterns, (std::array<std::string, 4>{"*G", "*M", "*Y", "*"}));
    EXPECT_EQ(state.commissionerName, DefaultCommissionerName());
    EXPECT_EQ(state.jstxPath, dir.File("JSTXT.EXE"));
    EXPECT_EQ(state.officePath, "soffice");
    EXPECT_TRUE(state.parisNotDefault && state.checkBlanks && state.checkParagraphs &&
                state.renumberAllowed);
    EXPECT_EQ(state.layoutProfile, LayoutProfile::kAuto);
}

TEST(LoadSettings, MissingFileGivesDefaultsAndLeavesAnEmptyFile) {
    TempDir dir;
    ProgramState state = StateIn(dir);
    state.taskFlags[kTaskRenumber] = 1;
    EXPECT_EQ(LoadSettings(state), SettingsSource::kDefaults);
    ExpectDefaults(state, dir);
    EXPECT_EQ(state.taskFlags[kTaskRenumber], 0);
    ASSERT_TRUE(std::filesystem::exists(dir.File("kiran.ini")));
    EXPECT_EQ(std::filesystem::file_size(dir.File("kiran.ini")), 0u);

    EXPECT_TRUE(SaveSettings(state));
    const std::string written = ReadBytes(dir.File("kiran.ini"));
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 17);

    ProgramState empty = StateIn(dir);
    WriteBytes(dir.File("kiran.ini"), "");
    EXPECT_EQ(LoadSettings(empty), SettingsSource::kDefaults);
    ExpectDefaults(empty, dir);
}

// One case: the lines of the file (UTF-8) and what the state must show afterwards.
struct LoadCase {
    const char* name;
    std::vector<std::string> lines;
    std::function<void(const ProgramState&, const TempDir&)> expect;
};

TEST(LoadSettings, ReadsTheLinesByTheirRules) {
    const LoadCase cases[] = {
        {"blank line ends the reading",
         {"pathname=/docs", "musichar=＊", "", "prevpath=/old", "settings=111111111100"},
         [](const ProgramState& s, const TempDir&) {
             EXPECT_EQ(s.fileDir, "/docs");
             EXPECT_EQ(SjisToUtf8(s.ignoreChar), "＊");
             EXPECT_EQ(s.prevFileDir, "");
             EXPECT_EQ(s.taskFlags[0], 0);
             EXPECT_FALSE(s.checkBlanks);
         }},
        {"no settings line: flags false, renumbering forbidden",
         {"pathname=/docs"},
         [](const ProgramState& s, const TempDir& dir) {
             EXPECT_FALSE(s.parisNotDefault || s.checkBlanks || s.checkParagraphs ||
                          s.renumberAllowed);
             // The value checks still fill the empty patterns, name and paths.
             EXPECT_EQ(s.fileNamePatterns[0], "*G");
             EXPECT_EQ(s.jstxPath, dir.File("JSTXT.EXE"));
             EXPECT_EQ(s.commissionerName, DefaultCommissionerName());
         }},
        {"short flag value is right-aligned",
         {"settings=1011"},
         [](const ProgramState& s, const TempDir&) {
             for (int i = 0; i < 7; ++i) EXPECT_EQ(s.taskFlags[i], 0) << i;
             EXPECT_FALSE(s.parisNotDefault);
             EXPECT_TRUE(s.checkBlanks);
             EXPECT_FALSE(s.checkParagraphs);
             EXPECT_FALSE(s.renumberAllowed);
         }},
        {"long flag value loses its first characters; non-digits count 0",
         {"settings=99101x011010000"},
         [](const ProgramState& s, const TempDir&) {
             EXPECT_EQ(s.taskFlags, (std::array<int, 8>{0, 1, 0, 0, 1, 1, 0, 0}));
             EXPECT_TRUE(s.parisNotDefault);
             EXPECT_FALSE(s.checkBlanks);
             EXPECT_FALSE(s.checkParagraphs);
             EXPECT_TRUE(s.renumberAllowed);
         }},
        {"two ignored characters are dropped, one double-byte stays",
         {"musichar=ab", "chokando=　山田　太郎　"},
         [](const ProgramState& s, const TempDir&) {
             EXPECT_EQ(s.ignoreChar, "");
             // Only half-width blanks are trimmed.
             EXPECT_EQ(SjisToUtf8(s.commissionerName), "　山田　太郎　");
         }},
        {"one full-width blank as ignored character stays",
         {"musichar=　"},
         [](const ProgramState& s, const TempDir&) { EXPECT_EQ(SjisToUtf8(s.ignoreChar), "　"); }},
        {"an empty pattern resets all four",
         {"ganfname=", "meifname=明細*", "yoyfname=*要", "seiriban=P*"},
         [](const ProgramState& s, const TempDir&) {
             EXPECT_EQ(s.fileNamePatterns, (std::array<std::string, 4>{"*G", "*M", "*Y", "*"}));
         }},
        {"foreign keys, any order, later value wins, keys are case-sensitive",
         {"color=red", "prevpath=/b", "PATHNAME=/x", "prevpath=/c", "pathname=/a",
          "jstxpath=  /opt/conv  ", "chokando=X", "layoutpf=current"},
         [](const ProgramState& s, const TempDir&) {
             EXPECT_EQ(s.fileDir, "/a");
             EXPECT_EQ(s.prevFileDir, "/c");
             EXPECT_EQ(s.jstxPath, "/opt/conv");
             EXPECT_EQ(s.commissionerName, DefaultCommissionerName());
             EXPECT_EQ(s.layoutProfile, LayoutProfile::kCurrent);
         }},
        {"unknown layout value reads as auto; officepa is read",
         {"layoutpf=new", "officepa= /usr/bin/lo "},
         [](const ProgramState& s, const TempDir&) {
             EXPECT_EQ(s.layoutProfile, LayoutProfile::kAuto);
             EXPECT_EQ(s.officePath, "/usr/bin/lo");
         }},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteSjisLines(dir.File("kiran.ini"), c.lines);
        ProgramState state = StateIn(dir);
        EXPECT_EQ(LoadSettings(state), SettingsSource::kRead);
        c.expect(state, dir);
    }
}

TEST(SaveSettings, WritesTheFixedOrderAndReadsBackTheSame) {
    TempDir dir;
    WriteSjisLines(
        dir.File("kiran.ini"),
        {"zzz=dropped", "settings=101010110100", "prevfile=明細.txt b.txt ",
         "pathname=/home/u/出願", "filkind0=*.txt", "filkind3=*.htm", "prevpath=/home/u/出願",
         "ganfname=*願", "meifname=*M", "yoyfname=*Y", "seiriban=*", "musichar=＊",
         "chokando=特許　花子", "jstxpath=/opt/jstxt", "layoutpf=old"});
    ProgramState state = StateIn(dir);
    ASSERT_EQ(LoadSettings(state), SettingsSource::kRead);
    ASSERT_TRUE(SaveSettings(state));
    const std::string expected =
        Sj("pathname=/home/u/出願\r\nfilkind0=*.txt\r\nfilkind1=\r\nfilkind2=\r\n"
           "filkind3=*.htm\r\nprevfile=明細.txt b.txt\r\nprevpath=/home/u/出願\r\n"
           "ganfname=*願\r\nmeifname=*M\r\nyoyfname=*Y\r\nseiriban=*\r\nmusichar=＊\r\n"
           "chokando=特許　花子\r\njstxpath=/opt/jstxt\r\nsettings=101010110100\r\n"
           "layoutpf=old\r\nofficepa=soffice\r\n");
    EXPECT_EQ(ReadBytes(dir.File("kiran.ini")), expected);

    ProgramState again = StateIn(dir);
    ASSERT_EQ(LoadSettings(again), SettingsSource::kRead);
    ASSERT_TRUE(SaveSettings(again));
    EXPECT_EQ(ReadBytes(dir.File("kiran.ini")), expected);
}

TEST(SaveSettings, LineBreakInAValueCannotShiftTheLaterKeys) {
    TempDir dir;
    ProgramState state = StateIn(dir);
    LoadSettings(state);
    state.commissionerName = Sj("山田\r\nsettings=000000000010");
    ASSERT_TRUE(SaveSettings(state));
    ProgramState back = StateIn(dir);
    LoadSettings(back);
    EXPECT_TRUE(back.renumberAllowed);
}

TEST(SaveSettings, WhatWasReadIsSavedTheSameEachTime) {
    // Found by fuzzing: binary garbage, and a last line "chokando=T" + CR
    // whose CR made a one-character commissioner name pass as two.
    const std::string garbage = ReadBytes(testing::FixturePath("fuzz/settings_lone_cr.ini"));
    const std::string crOnly = "pathname=/docs\rchokando=T\rmusichar=\x81\x96\r";
    for (const std::string& text : {garbage, crOnly}) {
        TempDir dir;
        WriteBytes(dir.File("kiran.ini"), text);
        ProgramState first = StateIn(dir);
        LoadSettings(first);
        EXPECT_EQ(first.commissionerName, DefaultCommissionerName());
        if (text == crOnly) {
            // Lines ended by a CR alone are lines all the same.
            EXPECT_EQ(first.fileDir, "/docs");
            EXPECT_EQ(first.ignoreChar, "\x81\x96");
        }
        ASSERT_TRUE(SaveSettings(first));
        const std::string saved = ReadBytes(dir.File("kiran.ini"));
        ProgramState second = StateIn(dir);
        EXPECT_EQ(LoadSettings(second), SettingsSource::kRead);
        ASSERT_TRUE(SaveSettings(second));
        EXPECT_TRUE(ReadBytes(dir.File("kiran.ini")) == saved);
    }
}

TEST(SaveSettings, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const std::string old = "pathname=/keep\r\nsettings=100000000000\r\n";
    WriteBytes(dir.File("kiran.ini"), old);
    ProgramState state = StateIn(dir);
    LoadSettings(state);
    state.fileDir = "/changed";
    for (std::size_t limit : {0, 1, 100}) {
        // The disk fills up after `limit` bytes of the new text.
        EXPECT_FALSE(SaveSettings(state, SaveFault{limit})) << limit;
        EXPECT_EQ(ReadBytes(dir.File("kiran.ini")), old) << limit;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    // A missing data folder: nothing is written and nothing is left behind.
    ProgramState nowhere;
    nowhere.dataFolder = dir.File("missing");
    EXPECT_FALSE(SaveSettings(nowhere));
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

TEST(LoadSettings, UnreadableFileGivesDefaultsAndIsNotReplaced) {
    TempDir dir;
    // A folder in the file's place cannot be read, nor replaced by a rename, also for root.
    std::filesystem::create_directory(dir.File("kiran.ini"));
    ProgramState state = StateIn(dir);
    EXPECT_EQ(LoadSettings(state), SettingsSource::kUnreadable);
    ExpectDefaults(state, dir);
    EXPECT_FALSE(SaveSettings(state));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("kiran.ini")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(ApplyRenumberingLock, ClearsRenumberingOnlyWhenForbidden) {
    ProgramState state;
    state.taskFlags[kTaskRenumber] = 1;
    ApplyRenumberingLock(state);
    EXPECT_EQ(state.taskFlags[kTaskRenumber], 1);
    state.renumberAllowed = false;
    ApplyRenumberingLock(state);
    EXPECT_EQ(state.taskFlags[kTaskRenumber], 0);
}

}  // namespace
}  // namespace kiran
