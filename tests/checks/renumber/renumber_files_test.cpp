/*
 * Tests what the renumbering leaves on disk: the document, its backup SPEC.T$T and the staging
 * files that carry .new$ after either name. The usual test writes a document into the folder of a
 * RenumberRun, keeps its bytes, runs the renumbering, and compares the document, the backup, the
 * findings and the last listing line with what was kept. Refusals and failures are brought about
 * by a byte limit in RenumberFaults, by a folder or link sitting at a name, or by a lock the test
 * holds. Where the order of steps matters, DocumentRewrite, SafeSave, SameBytes and SavedLineSink
 * are driven directly instead.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "checks/renumber/renumber_test_run.h"

namespace kiran::testing {
namespace {

namespace fs = std::filesystem;

// The numbers jump from 1 to 3, so a run that goes through has to change bytes and make a backup.
// A document numbered without a gap would let these tests pass without a rewrite.
const std::vector<std::string> kDocument = {"【書類名】明細書", "【発明の詳細な説明】",
                                            "【０００１】", "　本文です。",
                                            "【０００３】本文です。"};

// Files in the document's folder whose names start with `prefix`.
int FilesStartingWith(const std::string& folder, const std::string& prefix) {
    // Looks at the folder's own entries without going into subfolders. A file named exactly like
    // the prefix counts too.
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // With a start position of 0, rfind can match at the very beginning alone, which makes
        // this a starts-with test.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) ++count;
    }
    return count;
}

// Counts the half-made files of both the document and the backup. Zero after a run means that
// neither was left behind, whether the run succeeded, was refused or failed.
int StagingFiles(const RenumberRun& run) {
    return FilesStartingWith(run.dir.Path(), "SPEC.TXT.new$") +
           FilesStartingWith(run.dir.Path(), "SPEC.T$T.new$");
}

TEST(RenumberBackup, HoldsThePreviousTextAndReplacesAnOlderBackup) {
    RenumberRun run;
    WriteSjisLines(run.result.workFile, kDocument);
    const std::string before = run.Document();
    // The older backup holds other bytes than the document, so the comparison with `before` shows
    // that it was replaced and not kept.
    WriteBytes(run.dir.File("SPEC.T$T"), "older backup");
    // Owner-only rights differ from what a newly created file gets under a usual umask, so the
    // checks below show that document and backup both took over the rights of the original.
    const auto rights = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(run.result.workFile, rights);
    run.Run();
    EXPECT_EQ(fs::status(run.result.workFile).permissions(), rights);
    EXPECT_EQ(fs::status(run.dir.File("SPEC.T$T")).permissions(), rights);
    EXPECT_EQ(run.Backup(), before);
    EXPECT_NE(run.Document(), before);
    EXPECT_TRUE(run.result.renumberDone);
    EXPECT_EQ(StagingFiles(run), 0);
}

// SPEC.TXT and SPEC.TYT share the backup SPEC.T$T: while one is rewritten the
// other is refused, saying why, and the first one's backup is never touched.
TEST(RenumberBackup, DocumentsOfOneBackupNameAreNeverRewrittenAtOnce) {
    RenumberRun run;
    WriteSjisLines(run.result.workFile, kDocument);
    const std::string before = run.Document();
    const std::string sibling = run.dir.File("SPEC.TYT");
    WriteSjisLines(sibling, kDocument);
    {
        // `first` holds the sibling until the end of this block, and with it the backup name that
        // both documents share.
        DocumentRewrite first(sibling);
        ASSERT_EQ(first.Start(), RewriteStart::kReady);
        // Start alone already stages the backup, before there is any new text. That staged file is
        // what the refused run must not clear away as a leftover.
        ASSERT_EQ(FilesStartingWith(run.dir.Path(), "SPEC.T$T.new$"), 1);
        run.Run();
        EXPECT_EQ(run.LastLine(), "バックアップファイル名 [ " + run.dir.File("SPEC.T$T") +
                                      " ] が同じ文書 [ " + sibling +
                                      " ] が他で番号振り中ですので、番号振りを中止します");
        EXPECT_TRUE(run.listing.Findings().back().counted);
        EXPECT_EQ(run.Document(), before);
        // The first run's backup in the making is still there, and is saved whole.
        EXPECT_EQ(FilesStartingWith(run.dir.Path(), "SPEC.T$T.new$"), 1);
        SafeSave text(sibling);
        text.Write("renumbered");
        EXPECT_TRUE(first.Replace(text));
        // The backup now comes from the sibling, not from run's own document. It equals `before`
        // because both files were written from kDocument.
        EXPECT_EQ(run.Backup(), before);

        // The same document twice: refused too (for its sibling, which the first holds).
        DocumentRewrite again(sibling);
        // `first` is still in scope, so its hold outlasts Replace.
        EXPECT_NE(again.Start(), RewriteStart::kReady);
    }
    // Once the first is done, the second goes ahead.
    RenumberRun later;
    WriteSjisLines(later.result.workFile, kDocument);
    WriteSjisLines(later.dir.File("SPEC.TYT"), kDocument);
    later.Run();
    EXPECT_TRUE(later.result.renumberDone);
    EXPECT_EQ(later.Backup(), before);
}

// Covers two causes with one message: a backup name that cannot be taken over, and a document that
// does not exist.
TEST(RenumberBackup, StopsUntouchedWhenTheBackupCannotBeMade) {
    // A folder with content holds the backup name: nothing, not even root, can replace it.
    RenumberRun run;
    WriteSjisLines(run.result.workFile, kDocument);
    const std::string before = run.Document();
    fs::create_directory(run.dir.File("SPEC.T$T"));
    WriteBytes(run.dir.File("SPEC.T$T/keep"), "x");
    run.Run();
    EXPECT_EQ(run.Document(), before);
    EXPECT_EQ(run.LastLine(), "バックアップファイルを作成できませんので、番号振りを中止します");
    EXPECT_FALSE(run.result.renumberDone);
    // A refusal counts, so the run's exit status and report show it.
    EXPECT_EQ(run.listing.ErrorCount(), 1);
    EXPECT_EQ(StagingFiles(run), 0);

    // The constructor sets the document's path without creating the file, so this run has nothing
    // to back up. No empty backup may appear for it.
    RenumberRun missing;
    missing.Run();
    EXPECT_EQ(missing.LastLine(), "バックアップファイルを作成できませんので、番号振りを中止します");
    EXPECT_FALSE(fs::exists(missing.dir.File("SPEC.T$T")));
}

// Runs four fixtures with six limits on either the new text or the backup, 48 runs in all. Whether
// a limit is reached depends on the length of what is written, so each run is sorted by its last
// listing line and then held to the rules for success or for failure.
TEST(RenumberBackup, LosesNothingWhereverTheWriteFails) {
    const char* fixtures[] = {"gaps", "split", "new_numbers", "ignore_char"};
    for (const char* name : fixtures) {
        const std::string original =
            ReadBytes(FixturePath(std::string("renumber/") + name + ".txt"));
        for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{17}, std::size_t{60},
                                  std::size_t{150}, std::size_t{100000}}) {
            for (const bool inBackup : {false, true}) {
                RenumberRun run;
                WriteBytes(run.result.workFile, original);
                run.state.run.taskFlags[kTaskNewNumbers] = 1;
                run.state.settings.ignoreChar = Sj("＊");
                // The limit is put on one of the two files while the other keeps its default, so a
                // failure can be traced to a single write.
                RenumberFaults faults;
                (inBackup ? faults.backup : faults.document).failAfterBytes = limit;
                run.Run(faults);
                const std::string where =
                    std::string(name) + (inBackup ? " backup " : " text ") + std::to_string(limit);
                EXPECT_EQ(StagingFiles(run), 0) << where;
                const std::string last = run.LastLine();
                const bool failed =
                    last == "バックアップファイルを作成できませんので、番号振りを中止します" ||
                    last == "番号振りの書き込みに失敗しましたので、文書を元に戻しました";
                if (!failed) {
                    if (!inBackup) {
                        // A run that reports success under a limit must have had room for the
                        // whole text. A document longer than the limit would mean that a cut-off
                        // write went unnoticed.
                        EXPECT_GE(limit, run.Document().size()) << where;
                    }
                    // Success requires a backup here, so each fixture must need a change with new
                    // numbers switched on. A fixture that came out unchanged would have no backup
                    // to compare.
                    EXPECT_EQ(run.Backup(), original) << where;
                    continue;
                }
                // The document's name never stops holding the whole original text,
                // and no finding says it changed.
                EXPECT_EQ(run.Document(), original) << where;
                ASSERT_FALSE(run.listing.Findings().empty()) << where;
                // Findings such as a changed number must not be listed when the change did not
                // reach the document, so just these two codes are accepted.
                for (const Finding& finding : run.listing.Findings()) {
                    EXPECT_TRUE(finding.code == "renumber/failed" ||
                                finding.code == "renumber/document-name")
                        << where << " " << finding.code;
                }
                EXPECT_TRUE(run.listing.Findings().back().counted) << where;
                if (inBackup) {
                    EXPECT_FALSE(fs::exists(run.dir.File("SPEC.T$T"))) << where;
                    EXPECT_EQ(run.LastLine(),
                              "バックアップファイルを作成できませんので、番号振りを中止します");
                } else {
                    // A backup is saved only with the new text (or just before it).
                    if (fs::exists(run.dir.File("SPEC.T$T"))) {
                        EXPECT_EQ(run.Backup(), original) << where;
                    }
                    EXPECT_EQ(run.LastLine(),
                              "番号振りの書き込みに失敗しましたので、文書を元に戻しました");
                }
            }
        }
    }
}

// "　　　【０００７】" for 7, UTF-8, as the renumbering writes it.
std::string ParagraphTag(int number) {
    static const char* const kDigits[] = {"０", "１", "２", "３", "４",
                                          "５", "６", "７", "８", "９"};
    std::string tag = "　　　【";
    // Takes the digits from the thousands down and keeps leading zeros: 1103 gives 1103 / 1000 %
    // 10 = 1, then 11 % 10 = 1, 110 % 10 = 0 and 1103 % 10 = 3. There is room for four digits;
    // from 10000 up the leading digit would be lost.
    for (int unit = 1000; unit >= 1; unit /= 10) tag += kDigits[number / unit % 10];
    return tag + "】";
}

// The new text is held back while it matches the document: wherever it first
// differs, the document's start before it is copied, across read blocks too.
TEST(RenumberBackup, WritesTheWholeTextWhereverItFirstDiffers) {
    struct Case {
        int rightParagraphs;  // numbered right before the one that is wrong
        bool lineEndAtEnd;
    };
    // With 0 the first tag already differs. With 1100 a paragraph takes 20 bytes for its tag line
    // and 50 for its text in Shift_JIS, line ends included, so about 77,000 bytes match before the
    // first difference.
    for (const Case& c : {Case{0, true}, Case{1100, true}, Case{1100, false}}) {
        std::vector<std::string> lines = {"【書類名】明細書", "【発明の詳細な説明】"};
        for (int i = 1; i <= c.rightParagraphs; ++i) {
            lines.push_back(ParagraphTag(i));
            lines.push_back("　同じ長さの本文が続きます。" + std::string(20, 'x'));
        }
        // Copied before the wrong tag is added, so both texts share their whole start. After 1100
        // right paragraphs the document goes on with 1103 and the expected text with 1101.
        std::vector<std::string> expected = lines;
        lines.push_back(ParagraphTag(c.rightParagraphs + 3));
        expected.push_back(ParagraphTag(c.rightParagraphs + 1));
        for (auto* text : {&lines, &expected}) text->push_back("　最後の段落です。");
        RenumberRun run;
        WriteSjisLines(run.result.workFile, lines);
        std::string original = run.Document();
        if (!c.lineEndAtEnd) {
            // Drops the final CR LF from the document alone. The expected text keeps its own, so
            // the rewrite has to add the missing line end, while the backup must still lack it.
            original.resize(original.size() - 2);
            WriteBytes(run.result.workFile, original);
        }
        WriteSjisLines(run.dir.File("expected"), expected);
        run.Run();
        const std::string where =
            std::to_string(c.rightParagraphs) + (c.lineEndAtEnd ? "" : " no end");
        EXPECT_TRUE(run.result.renumberDone) << where;
        EXPECT_EQ(run.Document(), ReadBytes(run.dir.File("expected"))) << where;
        EXPECT_EQ(run.Backup(), original) << where;
        EXPECT_EQ(StagingFiles(run), 0) << where;
    }
}

// A new text that is only the start of the document is written whole at the
// end, after the backup; one that is the document is never written.
TEST(RenumberBackup, HeldBackTextIsWrittenWhenTheDocumentGoesOn) {
    for (const bool longer : {true, false}) {
        TempDir dir;
        const std::string document = dir.File("SPEC.TXT");
        WriteBytes(document, longer ? "a\r\nb\r\nc\r\n" : "a\r\nb\r\n");
        SameBytes same(document);
        SafeSave save(dir.File("NEW.TXT"));
        int backups = 0;
        // Takes the place of making the backup: it counts its calls and reports success, which
        // lets the sink go on to write.
        SavedLineSink sink(save, &same, [&backups] { return ++backups > 0; });
        sink.WriteLine("a");
        sink.WriteLine("b");
        EXPECT_EQ(backups, 0);
        // Both lines matched, but Same also asks whether the document ends here, which is false
        // while the line c is still to come.
        EXPECT_EQ(same.Same(), !longer);
        // No written line ever differed, so Finish is where the early end shows: it asks for the
        // backup and then writes the lines held back.
        if (longer) sink.Finish();
        EXPECT_EQ(backups, longer ? 1 : 0);
        ASSERT_TRUE(sink.Ok());
        ASSERT_TRUE(save.Commit());
        // In the unchanged case nothing reached the save, so committing it gives an empty file.
        EXPECT_EQ(ReadBytes(dir.File("NEW.TXT")), longer ? "a\r\nb\r\n" : "") << longer;
    }
}

// A document the renumbering leaves as it is needs no backup: none is copied,
// so a backup that could not be written stops nothing.
TEST(RenumberBackup, AnUnchangedDocumentIsNeverCopied) {
    RenumberRun run;
    WriteSjisLines(run.result.workFile,
                   {"【書類名】明細書", "【発明の詳細な説明】", ParagraphTag(1), "　本文です。"});
    const std::string before = run.Document();
    RenumberFaults faults;
    // The very first byte of a backup would fail, so a run that ends normally shows that none was
    // begun.
    faults.backup.failAfterBytes = 0;
    run.Run(faults);
    EXPECT_EQ(run.LastLine(), "番号振りを行う必要がありませんでした");
    EXPECT_TRUE(run.listing.Findings().empty());
    EXPECT_EQ(run.Document(), before);
    EXPECT_FALSE(run.HasBackup());
    EXPECT_EQ(StagingFiles(run), 0);
}

// A link at the backup's name or at the document's stops the run with one counted finding and
// stays a link. The file it points to keeps its bytes and its rights.
TEST(RenumberBackup, WritesNothingThroughSymbolicLinks) {
    TempDir outside;
    const std::string victim = outside.File("victim.txt");
    WriteBytes(victim, "someone else's file");
    fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);

    // A link planted at the backup name.
    RenumberRun planted;
    WriteSjisLines(planted.result.workFile, kDocument);
    const std::string before = planted.Document();
    fs::create_symlink(victim, planted.dir.File("SPEC.T$T"));
    planted.Run();
    EXPECT_EQ(planted.Document(), before);
    EXPECT_TRUE(fs::is_symlink(planted.dir.File("SPEC.T$T")));
    EXPECT_EQ(planted.listing.ErrorCount(), 1);

    // The document itself is a link.
    RenumberRun linked;
    // The link's target is given text that needs renumbering, so following the link would show as
    // changed bytes.
    WriteSjisLines(victim, kDocument);
    const std::string text = ReadBytes(victim);
    fs::create_symlink(victim, linked.result.workFile);
    linked.Run();
    EXPECT_TRUE(fs::is_symlink(linked.result.workFile));
    // symlink_status looks at the name itself. A plain exists follows links and would report a
    // dangling one as absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(linked.dir.File("SPEC.T$T"))));
    EXPECT_EQ(linked.LastLine(), "文書 [ " + linked.result.workFile +
                                     " ] はシンボリックリンクですので、番号振りを中止します");
    EXPECT_EQ(linked.listing.ErrorCount(), 1);

    EXPECT_EQ(ReadBytes(victim), text);
    EXPECT_EQ(fs::status(victim).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::directory_iterator(outside.Path())->path().filename(), "victim.txt");
}

TEST(RenumberBackup, RefusesADocumentThatAnotherRunHolds) {
    RenumberRun run;
    WriteSjisLines(run.result.workFile, kDocument);
    const std::string before = run.Document();
    // flock ties the lock to this open file description, so the run conflicts with it when it
    // opens the document again, even within one process. The lock lasts until the descriptor is
    // closed after the run.
    const int held = ::open(run.result.workFile.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    run.Run();
    ::close(held);
    EXPECT_EQ(run.Document(), before);
    EXPECT_FALSE(fs::exists(run.dir.File("SPEC.T$T")));
    EXPECT_EQ(run.LastLine(), "文書 [ " + run.result.workFile +
                                  " ] は他で番号振り中ですので、番号振りを中止します");
    EXPECT_EQ(run.listing.ErrorCount(), 1);
}

// The two leftovers with six letters or digits after the $ are removed, one for the document and
// one for the backup. The name ending in notours has seven, so it is taken for somebody else's
// file and is the one StagingFiles still counts.
TEST(RenumberBackup, RemovesWhatAnInterruptedRunLeft) {
    RenumberRun run;
    WriteSjisLines(run.result.workFile, kDocument);
    WriteBytes(run.dir.File("SPEC.TXT.new$a1B2c3"), "half a text");
    WriteBytes(run.dir.File("SPEC.T$T.new$Zz0099"), "half a backup");
    WriteBytes(run.dir.File("SPEC.TXT.new$notours"), "a user's file");
    run.Run();
    EXPECT_TRUE(run.result.renumberDone);
    EXPECT_EQ(StagingFiles(run), 1);
    EXPECT_TRUE(fs::exists(run.dir.File("SPEC.TXT.new$notours")));
    EXPECT_NE(run.canvas.Render(false).find("前回中断した番号振りの作業ファイルを削除しました"),
              std::string::npos);
}

}  // namespace
}  // namespace kiran::testing
