#include "common/working_texts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/sjis_files.h"

namespace kiran {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Each run gets a folder of its own, for the user only; a folder a killed run
// left (its lock free) goes when the next run makes its own, a folder another
// run holds stays, and nothing of the user's is touched.
TEST(WorkingTexts, EachRunHasAFolderOfItsOwnAndLeftoversGo) {
    TempDir data;
    WriteBytes(data.File("SPEC.$$$"), "user's");
    fs::create_directory(data.File("kiran-run-LEFTxx"));
    WriteBytes(data.File("kiran-run-LEFTxx/SPEC.$$$"), "a killed run's text");

    WorkingTexts first;
    const std::string folder = first.RunFolder(data.Path());
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(first.RunFolder(data.Path()), folder);  // made once
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_FALSE(fs::exists(data.File("kiran-run-LEFTxx")));

    WorkingTexts second;
    const std::string other = second.RunFolder(data.Path());
    EXPECT_NE(other, folder);
    EXPECT_TRUE(fs::exists(folder));  // held by the first run

    WriteBytes(folder + "/SPEC.$$$", "working text");
    first.RemoveRunFolder();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(ReadBytes(data.File("SPEC.$$$")), "user's");
    // A new folder after the old one went.
    const std::string again = first.RunFolder(data.Path());
    EXPECT_FALSE(again.empty());
    EXPECT_NE(again, folder);
}

}  // namespace
}  // namespace kiran
