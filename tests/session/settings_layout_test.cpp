// The layout profile in the settings file: an older file without its line
// reads as "auto", and each value survives a save and a load.
#include <gtest/gtest.h>

#include "session/settings_file.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

TEST(SettingsLayoutProfile, OlderFileReadsAutoAndEveryValueRoundTrips) {
    testing::TempDir dir;
    // The fifteen lines an older program writes, without "layoutpf=".
    testing::WriteSjisLines(
        dir.File("kiran.ini"),
        {"pathname=/d", "filkind0=*.txt", "filkind1=", "filkind2=", "filkind3=", "prevfile=a.txt",
         "prevpath=/d", "ganfname=*G", "meifname=*M", "yoyfname=*Y", "seiriban=*",
         "musichar=", "chokando=特許　花子", "jstxpath=/opt/jstxt", "settings=101010110100"});
    ProgramState older;
    older.dataFolder = dir.Path();
    older.settings.layoutProfile = LayoutProfile::kCurrent;
    ASSERT_EQ(LoadSettings(older), SettingsSource::kRead);
    EXPECT_EQ(older.settings.layoutProfile, LayoutProfile::kAuto);

    for (LayoutProfile profile :
         {LayoutProfile::kAuto, LayoutProfile::kOld, LayoutProfile::kCurrent}) {
        older.settings.layoutProfile = profile;
        ASSERT_TRUE(SaveSettings(older));
        ProgramState back;
        back.dataFolder = dir.Path();
        ASSERT_EQ(LoadSettings(back), SettingsSource::kRead);
        EXPECT_EQ(back.settings.layoutProfile, profile);
        EXPECT_EQ(back.settings.commissionerName, older.settings.commissionerName);
    }
}

TEST(SettingsNumeralConsistency, OnUnlessTheFileSwitchesItOff) {
    testing::TempDir dir;
    ProgramState state;
    state.dataFolder = dir.Path();
    testing::WriteSjisLines(dir.File("kiran.ini"), {"settings=101010110100"});
    ASSERT_EQ(LoadSettings(state), SettingsSource::kRead);
    EXPECT_FALSE(state.settings.Option("numeral-consistency").has_value());
    // The default writes no line, so a file without the option stays as it was.
    ASSERT_TRUE(SaveSettings(state));
    EXPECT_EQ(testing::ReadBytes(dir.File("kiran.ini")).find("numconsi="), std::string::npos);

    state.settings.SetOption("numeral-consistency", false);
    ASSERT_TRUE(SaveSettings(state));
    ProgramState back;
    back.dataFolder = dir.Path();
    ASSERT_EQ(LoadSettings(back), SettingsSource::kRead);
    EXPECT_EQ(back.settings.Option("numeral-consistency"), std::optional<bool>(false));
}

}  // namespace
}  // namespace kiran
