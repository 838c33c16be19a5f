/*
 * Saves files through SaveFileSafely and SafeSave and checks both the target and the folder around
 * it. New text is staged under another name and takes the target's place on Commit, so a failure
 * before that leaves the old file as it was. The folder listings show that no staging file stays
 * behind. The last test covers the removal of staging files left from earlier runs.
 */
#include "platform/safe_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/sjis_files.h"

namespace kiran {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

using testing::FolderEntryNames;

TEST(SafeSave, ReplacesTheFileKeepingItsRights) {
    TempDir dir;
    const std::string path = dir.File("notes.txt");
    WriteBytes(path, "old");
    // Narrower rights than a new file would normally get, so a replacement that did not carry them
    // over would be noticed.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    const std::string big(300000, 'x');  // more than one write buffer
    EXPECT_TRUE(SaveFileSafely(path, big));
    EXPECT_EQ(ReadBytes(path), big);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FolderEntryNames(dir.Path()), std::vector<std::string>{"notes.txt"});

    // A new file gets the rights the file-creation mask allows.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_TRUE(SaveFileSafely(dir.File("new.txt"), "n"));
    // With a mask of 022 this gives 0644.
    EXPECT_EQ(static_cast<mode_t>(fs::status(dir.File("new.txt")).permissions()), 0666 & ~mask);
}

TEST(SafeSave, AFailedWriteKeepsTheOldFileAndLeavesNothing) {
    TempDir dir;
    const std::string path = dir.File("notes.txt");
    WriteBytes(path, "old text");
    // Each limit is below the 200000 bytes written, so each save must fail: at the first byte,
    // around 64 KiB, and one byte before the end.
    for (std::size_t limit : {0, 1, 65535, 65536, 65537, 199999}) {
        SafeSave save(path, SaveFault{limit});
        save.Write(std::string(100000, 'a'));
        save.Write(std::string(100000, 'b'));
        EXPECT_FALSE(save.Ok()) << limit;
        EXPECT_FALSE(save.Commit()) << limit;
        EXPECT_EQ(ReadBytes(path), "old text") << limit;
        // save is still alive here, so the staging file is gone by the time Commit has failed and
        // does not wait for the destructor.
        EXPECT_EQ(FolderEntryNames(dir.Path()), std::vector<std::string>{"notes.txt"}) << limit;
    }
    // Dropped without a commit (an exception, an early return): nothing changes either.
    {
        // Leaving the block without Commit makes the destructor discard the new text.
        SafeSave save(path);
        save.Write("new");
    }
    EXPECT_EQ(ReadBytes(path), "old text");
    EXPECT_EQ(FolderEntryNames(dir.Path()), std::vector<std::string>{"notes.txt"});
}

TEST(SafeSave, NeverWritesThroughOrReplacesALink) {
    TempDir dir;
    TempDir outside;
    const std::string victim = outside.File("victim.txt");
    WriteBytes(victim, "theirs");
    fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
    const std::string link = dir.File("notes.txt");
    fs::create_symlink(victim, link);
    // A target that is a link is refused outright: the link stays a link, and the file it points
    // to keeps its text and rights.
    EXPECT_FALSE(SaveFileSafely(link, "mine"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(victim), "theirs");
    EXPECT_EQ(fs::status(victim).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Links at every name the old fixed-suffix staging files used change nothing either.
    for (const char* suffix : {".new", ".new$", ".part"}) {
        fs::create_symlink(victim, dir.File(std::string("plain.txt") + suffix));
    }
    EXPECT_TRUE(SaveFileSafely(dir.File("plain.txt"), "mine"));
    EXPECT_EQ(ReadBytes(dir.File("plain.txt")), "mine");
    EXPECT_FALSE(fs::is_symlink(dir.File("plain.txt")));
    EXPECT_EQ(ReadBytes(victim), "theirs");
}

TEST(SafeSave, FailsWhereNoFileCanBeMade) {
    TempDir dir;
    EXPECT_FALSE(SaveFileSafely(dir.File("missing/notes.txt"), "x"));
    fs::create_directory(dir.File("folder"));
    EXPECT_FALSE(SaveFileSafely(dir.File("folder"), "x"));
    // A folder as target fails without a file being put inside it.
    EXPECT_TRUE(fs::is_empty(dir.File("folder")));
    EXPECT_EQ(FolderEntryNames(dir.Path()), std::vector<std::string>{"folder"});
}

TEST(RemoveLeftOverStaging, RemovesOnlyStagingFilesOfThatTarget) {
    TempDir dir;
    TempDir outside;
    WriteBytes(outside.File("victim"), "theirs");
    for (const char* name : {"SPEC.TXT", "SPEC.TXT.new$a1b2c3", "SPEC.TXT.new$abc", "SPEC.TXT.new",
                             "OTHER.TXT.new$a1b2c3"}) {
        WriteBytes(dir.File(name), "x");
    }
    // Has six characters after ".new$" like a staging name, so the link is removed, but the file
    // it points to must stay.
    fs::create_symlink(outside.File("victim"), dir.File("SPEC.TXT.new$linkd1"));
    fs::create_directory(dir.File("SPEC.TXT.new$folder"));
    // Counts "$a1b2c3" and the link. "$abc" is too short, ".new" has no suffix, "$folder" is a
    // directory and OTHER.TXT is another target.
    EXPECT_EQ(RemoveLeftOverStaging(dir.File("SPEC.TXT")), 2);
    EXPECT_EQ(FolderEntryNames(dir.Path()),
              (std::vector<std::string>{"OTHER.TXT.new$a1b2c3", "SPEC.TXT", "SPEC.TXT.new",
                                        "SPEC.TXT.new$abc", "SPEC.TXT.new$folder"}));
    EXPECT_EQ(ReadBytes(outside.File("victim")), "theirs");
}

}  // namespace
}  // namespace kiran
