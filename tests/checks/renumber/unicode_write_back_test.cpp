// The write-back of a renumbered UTF-8 document over several chunks, a write
// that fails part-way (the document stays as it was), and its memory, which
// does not grow with the document.
#include "checks/renumber/unicode_write_back.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "common/unicode.h"
#include "document/unicode_input.h"
#include "listing/listing.h"
#include "listing/text_canvas.h"
#include "support/recording_ui.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

// Files may grow to `bytes` only while it lives; a write past that fails
// (EFBIG) instead of ending the process.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit before_{};
    sighandler_t signal_ = SIG_DFL;
};

class UnicodeWriteBack : public ::testing::Test {
  protected:
    UnicodeWriteBack() : listing_(canvas_) {
        // About 200 kB: several chunks of the write-back, each paragraph with
        // a look-alike and a character Windows-31J lacks.
        while (original_.size() < 200000) original_ += "【０００１】\n　本文〜𠮷と〓。\n";
        testing::WriteBytes(document_, original_);
        std::ifstream in(document_, std::ios::binary);
        std::ofstream out(work_, std::ios::binary);
        EXPECT_TRUE(WriteUnicodeWorkingText(in, UnicodeForm::kUtf8, out, result_.unicodeInput));
        result_.sourceFile = document_;
        result_.workFile = work_;
    }

    // What renumbering would leave as the working text: `head` before the converted text.
    void Renumbered(const std::string& head, int copies = 1) {
        std::string converted = testing::ReadBytes(work_);
        std::string text = Sj(head);
        for (int i = 0; i < copies; ++i) text += converted;
        testing::WriteBytes(work_, text);
    }

    bool WriteBack() {
        TaskContext context{state_, result_, listing_, ui_};
        return WriteBackUnicodeDocument(context);
    }

    // The peak memory (kB) of a child process that runs `work` and ends.
    static long ChildPeakKilobytes(const std::function<bool()>& work) {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(work() ? 0 : 1);
        int status = 0;
        rusage usage{};
        if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return usage.ru_maxrss;
    }

    testing::TempDir docs_;
    testing::TempDir data_;
    const std::string document_ = docs_.File("spec.txt");
    const std::string work_ = data_.File("spec.$$$");
    std::string original_ = "【書類名】明細書\n";
    ProgramState state_;
    ResultState result_;
    TextCanvas canvas_;
    Listing listing_;
    testing::RecordingUi ui_;
};

TEST_F(UnicodeWriteBack, ReplacesTheDocumentInItsOwnForm) {
    Renumbered("　　　【０００１】\r\n");
    EXPECT_TRUE(WriteBack());
    EXPECT_EQ(testing::ReadBytes(document_), "　　　【０００１】\n" + original_);
    EXPECT_EQ(testing::ReadBytes(docs_.File("spec.t$t")), original_);
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(UnicodeWriteBack, FailedWriteKeepsTheDocumentAndSaysSo) {
    // The backup fits; the new text, three times as long, fails chunks after its start.
    Renumbered("", 3);
    {
        const FileSizeLimit limit(original_.size() + 100);
        EXPECT_FALSE(WriteBack());
    }
    EXPECT_EQ(testing::ReadBytes(document_), original_);
    // The backup is saved only with the new text.
    EXPECT_EQ(testing::FolderEntryNames(docs_.Path()), (std::vector<std::string>{"spec.txt"}));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "[ " + document_ + "] を書き込めませんでした。");
}

TEST_F(UnicodeWriteBack, MemoryDoesNotGrowWithTheDocument) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "peak memory counts the sanitizer's quarantine";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "peak memory counts the sanitizer's quarantine";
#endif
#endif
    // About 24 MB, written and converted a paragraph at a time.
    {
        std::ofstream out(document_, std::ios::binary);
        const std::string paragraph =
            "【０００１】\n　本発明は傘に関するものであり〜𠮷、骨の構造を説明する。\n";
        for (std::size_t written = 0; written < 24 * 1024 * 1024; written += paragraph.size())
            out << paragraph;
    }
    std::ifstream in(document_, std::ios::binary);
    std::ofstream work(work_, std::ios::binary | std::ios::trunc);
    ASSERT_TRUE(WriteUnicodeWorkingText(in, UnicodeForm::kUtf8, work, result_.unicodeInput));
    work.close();

    const long idle = ChildPeakKilobytes([] { return true; });
    const long writing = ChildPeakKilobytes([this] { return WriteBack(); });
    ASSERT_GT(idle, 0);
    // Holding the text whole would take tens of MB.
    EXPECT_LT(writing - idle, 16 * 1024);
    EXPECT_EQ(std::filesystem::file_size(document_),
              std::filesystem::file_size(docs_.File("spec.t$t")));
}

}  // namespace
}  // namespace kiran
