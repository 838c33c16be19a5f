#include <gtest/gtest.h>

#include <filesystem>

#include "checks/renumber/renumber_test_run.h"

namespace kiran::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kDocument = {"【書類名】明細書", "【発明の詳細な説明】",
                                            "【０００１】", "　本文です。",
                                            "【０００３】本文です。"};

// Writes the real file but fails once `limit` bytes have been written.
class FailingSink : public DocumentSink {
  public:
    FailingSink(std::unique_ptr<DocumentSink> file, std::size_t limit)
        : file_(std::move(file)), limit_(limit) {}
    void WriteLine(std::string_view line) override {
        if (written_ + line.size() + 2 > limit_) {
            file_->WriteLine(line.substr(0, limit_ > written_ ? limit_ - written_ : 0));
            failed_ = true;
            return;
        }
        written_ += line.size() + 2;
        file_->WriteLine(line);
    }
    bool Ok() const override { return !failed_ && file_->Ok(); }
    bool Finish() override { return file_->Finish() && !failed_; }

  private:
    std::unique_ptr<DocumentSink> file_;
    std::size_t limit_;
    std::size_t written_ = 0;
    bool failed_ = false;
};

DocumentSinkOpener FailAfter(std::size_t limit) {
    return [limit](const std::string& path) -> std::unique_ptr<DocumentSink> {
        auto file = OpenDocumentSink(path);
        if (!file) return nullptr;
        return std::make_unique<FailingSink>(std::move(file), limit);
    };
}

TEST(RenumberBackup, HoldsThePreviousTextAndReplacesAnOlderBackup) {
    RenumberRun run;
    WriteSjisLines(run.result.workFile, kDocument);
    const std::string before = run.Document();
    WriteBytes(run.dir.File("SPEC.T$T"), "older backup");
    const auto rights = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(run.result.workFile, rights);
    run.Run();
    EXPECT_EQ(fs::status(run.result.workFile).permissions(), rights);
    EXPECT_EQ(run.Backup(), before);
    EXPECT_NE(run.Document(), before);
    EXPECT_TRUE(run.result.renumberDone);
    EXPECT_FALSE(fs::exists(StagingName(run.result.workFile)));
}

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
    EXPECT_TRUE(run.Findings().empty());
    EXPECT_FALSE(fs::exists(StagingName(run.result.workFile)));

    RenumberRun missing;
    missing.Run();
    EXPECT_EQ(missing.LastLine(), "バックアップファイルを作成できませんので、番号振りを中止します");
    EXPECT_FALSE(fs::exists(missing.dir.File("SPEC.T$T")));
}

TEST(RenumberBackup, PutsTheDocumentBackWhenTheNewTextCannotBeWritten) {
    // A folder in the way of the new text: the write fails, even as root.
    RenumberRun run;
    WriteSjisLines(run.result.workFile, kDocument);
    const std::string before = run.Document();
    fs::create_directory(StagingName(run.result.workFile));
    run.Run();
    EXPECT_EQ(run.Document(), before);
    EXPECT_EQ(run.LastLine(), "番号振りの書き込みに失敗しましたので、文書を元に戻しました");
    EXPECT_FALSE(run.result.renumberDone);
}

TEST(RenumberBackup, LosesNothingWhereverTheWriteFails) {
    const char* fixtures[] = {"gaps", "split", "new_numbers", "ignore_char"};
    for (const char* name : fixtures) {
        const std::string original =
            ReadBytes(FixturePath(std::string("renumber/") + name + ".txt"));
        for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{17}, std::size_t{60},
                                  std::size_t{150}, std::size_t{100000}}) {
            RenumberRun run;
            WriteBytes(run.result.workFile, original);
            run.state.run.taskFlags[kTaskNewNumbers] = 1;
            run.state.settings.ignoreChar = Sj("＊");
            run.Run(FailAfter(limit));
            const bool unchanged = run.Document() == original;
            const bool backedUp = run.Backup() == original;
            EXPECT_TRUE(unchanged || backedUp) << name << " failing after " << limit;
            EXPECT_FALSE(fs::exists(StagingName(run.result.workFile))) << name << " " << limit;
            if (limit < original.size()) {
                EXPECT_TRUE(unchanged) << name << " failing after " << limit;
                EXPECT_FALSE(run.result.renumberDone);
            }
        }
    }
}

}  // namespace
}  // namespace kiran::testing
