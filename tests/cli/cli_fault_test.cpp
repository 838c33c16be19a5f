// kiran-cli under faults of the machine: a full or read-only file system and
// a kill in the middle of a rewrite. Each case checks the message, the exit
// status and, byte for byte, that no user file was lost or left half written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "common/unicode.h"
#include "forms/generated_file.h"
#include "forms/party_files.h"
#include "session/settings_file.h"
#include "support/cli_process.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

using Outcome = testing::CliRun;
using testing::RunCli;
using testing::StartCli;

using testing::FolderEntryNames;

// A small file system of its own (tmpfs), for root only; a test without it is
// skipped with the reason.
class SmallDisk {
  public:
    explicit SmallDisk(const std::string& size) {
        if (::geteuid() != 0) {
            reason_ = "needs root to mount a small tmpfs";
            return;
        }
        const std::string options = "size=" + size;
        if (::mount("tmpfs", dir_.Path().c_str(), "tmpfs", 0, options.c_str()) != 0) {
            reason_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(dir_.Path().c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    const std::string& Reason() const { return reason_; }
    std::string File(std::string_view name) const { return dir_.File(name); }
    const std::string& Path() const { return dir_.Path(); }
    bool MakeReadOnly() {
        return ::mount("tmpfs", dir_.Path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Fills what is left of the disk.
    void Fill() const {
        std::ofstream filler(File("filler"), std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }

  private:
    TempDir dir_;
    bool mounted_ = false;
    std::string reason_;
};

#define REQUIRE_DISK(disk) \
    if (!(disk).Mounted()) GTEST_SKIP() << (disk).Reason()

// A description of about `bytes` bytes with paragraph numbers to correct.
std::string Description(std::size_t bytes, int paragraphs = 0) {
    const std::string head = Sj("【書類名】明細書\r\n【発明の名称】傘\r\n【発明の詳細な説明】\r\n");
    const std::string number = Sj("【０００１】\r\n");
    std::string body = Sj("　本発明は傘に関するものであり、骨の構造を説明する。");
    const std::size_t count =
        paragraphs > 0 ? static_cast<std::size_t>(paragraphs) : 1 + bytes / 2000;
    while (body.size() * count < bytes) body += body;
    body.resize(std::max<std::size_t>(bytes / count, 60) / 2 * 2);
    std::string text = head;
    for (std::size_t i = 0; i < count; ++i) text += number + body + "\r\n";
    return text;
}

TEST(CliFaults, FullDiskDuringRenumberingKeepsTheDocument) {
    struct Case {
        std::size_t documentBytes;
        const char* message;
        bool backupWritten;
    };
    // 64 kB: a 40 kB document leaves no room for its backup; a 24 kB one has
    // room for the backup but not for the new text beside it.
    const Case cases[] = {
        {40000, "バックアップファイルを作成できませんので、番号振りを中止します", false},
        {24000, "番号振りの書き込みに失敗しましたので、文書を元に戻しました", true},
    };
    for (const Case& c : cases) {
        SmallDisk disk("64k");
        REQUIRE_DISK(disk);
        TempDir home;
        const std::string document = disk.File("SPEC.TXT");
        const std::string original = Description(c.documentBytes);
        WriteBytes(document, original);
        const Outcome run =
            RunCli({"check", "--tasks", "renumber", "--yes", document}, home.Path());
        EXPECT_EQ(run.status, 1) << c.documentBytes;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
        EXPECT_EQ(ReadBytes(document), original);
        if (c.backupWritten) {
            EXPECT_EQ(ReadBytes(disk.File("SPEC.T$T")), original);
            EXPECT_EQ(FolderEntryNames(disk.Path()),
                      (std::vector<std::string>{"SPEC.T$T", "SPEC.TXT"}));
        } else {
            EXPECT_EQ(FolderEntryNames(disk.Path()), std::vector<std::string>{"SPEC.TXT"});
        }
    }
}

TEST(CliFaults, FullDiskKeepsSettingsPartyFilesAndForms) {
    SmallDisk disk("64k");
    REQUIRE_DISK(disk);
    const std::string settings = "pathname=/keep\r\nsettings=100000000000\r\n";
    const std::string party = "00001\t1\told\r\n";
    WriteBytes(disk.File("kiran.ini"), settings);
    WriteBytes(disk.File("kiran-g.txt"), party);
    disk.Fill();
    ProgramState state;
    state.dataFolder = disk.Path();
    LoadSettings(state);
    state.run.fileDir = "/changed";
    EXPECT_FALSE(SaveSettings(state));
    auto records = ReadPartyFile(disk.File("kiran-g.txt"));
    records[0].fields[kFieldName] = std::string(5000, 'n');
    EXPECT_FALSE(WritePartyFile(disk.File("kiran-g.txt"), records));
    EXPECT_EQ(WriteGeneratedFile(disk.File("SPECG.TXT"), std::string(5000, 'g')),
              WriteOutcome::kFailed);
    EXPECT_EQ(ReadBytes(disk.File("kiran.ini")), settings);
    EXPECT_EQ(ReadBytes(disk.File("kiran-g.txt")), party);
    EXPECT_EQ(FolderEntryNames(disk.Path()),
              (std::vector<std::string>{"filler", "kiran-g.txt", "kiran.ini"}));
}

TEST(CliFaults, ReadOnlyFolderRefusesRenumberingAndGeneration) {
    SmallDisk disk("1m");
    REQUIRE_DISK(disk);
    TempDir home;
    const std::string document = disk.File("ABC123M.TXT");
    const std::string original = ReadBytes(testing::FixturePath("application/ABC123M.TXT"));
    WriteBytes(document, original);
    ASSERT_TRUE(disk.MakeReadOnly());

    const Outcome renumber = RunCli(
        {"check", "--tasks", "renumber", "--yes", "--format", "json", document}, home.Path());
    EXPECT_EQ(renumber.status, 1);
    EXPECT_NE(renumber.out.find("バックアップファイルを作成できませんので、番号振りを中止します\", "
                                "\"counted\": true"),
              std::string::npos)
        << renumber.out;

    const Outcome generate = RunCli({"generate", "application", document, "--yes"}, home.Path());
    EXPECT_NE(generate.status, 0);
    EXPECT_NE(generate.err.find("]を書き込めませんでした"), std::string::npos) << generate.err;

    EXPECT_EQ(ReadBytes(document), original);
    EXPECT_EQ(FolderEntryNames(disk.Path()), std::vector<std::string>{"ABC123M.TXT"});
}

TEST(CliFaults, KilledRenumberingNeverLosesTheDocument) {
    TempDir home;
    TempDir docs;
    const std::string document = docs.File("SPEC.TXT");
    const std::string original = Description(20 * 1024 * 1024, 5000);
    // The whole rewrite once, for the renumbered text and how long it takes.
    WriteBytes(document, original);
    const auto start = std::chrono::steady_clock::now();
    // 1: the corrected numbers are findings.
    ASSERT_EQ(RunCli({"check", "--tasks", "renumber", "--yes", document}, home.Path()).status, 1);
    const auto whole = std::chrono::steady_clock::now() - start;
    const std::string renumbered = ReadBytes(document);
    ASSERT_NE(renumbered, original);

    TempDir logs;
    for (int kill = 0; kill < 20; ++kill) {
        for (const std::string& name : FolderEntryNames(docs.Path())) fs::remove(docs.File(name));
        WriteBytes(document, original);
        const pid_t pid = StartCli({"check", "--tasks", "renumber", "--yes", document}, home.Path(),
                                   logs.File("out"), logs.File("err"));
        std::this_thread::sleep_for(whole * kill / 20);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // The document's name always holds a whole text; a new one only with the backup beside it.
        const std::string now = ReadBytes(document);
        ASSERT_TRUE(now == original || now == renumbered) << "kill " << kill;
        if (now == renumbered) {
            EXPECT_EQ(ReadBytes(docs.File("SPEC.T$T")), original) << kill;
        }

        // The next run cleans what was left and ends with a whole text and its backup.
        const Outcome next =
            RunCli({"check", "--tasks", "renumber", "--yes", document}, home.Path());
        EXPECT_LT(next.status, 2) << kill;
        EXPECT_EQ(ReadBytes(document), renumbered) << kill;
        EXPECT_EQ(FolderEntryNames(docs.Path()), (std::vector<std::string>{"SPEC.T$T", "SPEC.TXT"}))
            << kill;
    }
}

// True while the process exists and has not ended (a zombie has ended).
bool Running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    return stat >> pidText >> name >> state && state != "Z" && state != "X";
}

bool WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The working texts' folders of the runs in `dataFolder`.
std::vector<std::string> RunFolders(const std::string& dataFolder) {
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(dataFolder)) {
        if (entry.path().filename().string().rfind("kiran-run-", 0) == 0) {
            folders.push_back(entry.path().string());
        }
    }
    return folders;
}

// Every way a run is ended while a converter hangs: the converter's helpers
// (its grandchildren) end too, and neither its working text nor the office
// program's profile folder stays.
TEST(CliFaults, InterruptEndsTheConvertersWholeGroupAndLeavesNothing) {
    struct Converter {
        const char* document;
        const char* key;  // of the settings file
    };
    for (const Converter converterKind :
         {Converter{"SPEC.JSW", "jstxpath="}, Converter{"SPEC.DOC", "officepa="}}) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(converterKind.document) + " " + std::to_string(signal));
            TempDir home;
            TempDir docs;
            TempDir logs;
            TempDir temporary;  // the office program's profile goes here
            // A converter that starts a helper of its own and then hangs.
            const std::string converter = docs.File("converter");
            const std::string pidFile = docs.File("helper.pid");
            WriteBytes(converter, "#!/bin/sh\nsleep 60 &\necho $! > '" + pidFile + ".tmp'\nmv '" +
                                      pidFile + ".tmp' '" + pidFile + "'\nexec sleep 60\n");
            fs::permissions(converter, fs::perms::owner_all);
            WriteBytes(home.File("kiran.ini"), std::string(converterKind.key) + converter + "\r\n");
            WriteBytes(docs.File(converterKind.document), "word processor document");
            const char* oldTemporary = std::getenv("TMPDIR");
            const std::string keptTemporary = oldTemporary != nullptr ? oldTemporary : "";
            ::setenv("TMPDIR", temporary.Path().c_str(), 1);
            const pid_t cli = StartCli({"check", docs.File(converterKind.document)}, home.Path(),
                                       logs.File("out"), logs.File("err"));
            if (oldTemporary != nullptr) {
                ::setenv("TMPDIR", keptTemporary.c_str(), 1);
            } else {
                ::unsetenv("TMPDIR");
            }
            ASSERT_TRUE(WaitFor([&] { return fs::exists(pidFile); }));
            ASSERT_EQ(RunFolders(home.Path()).size(), 1u);
            const pid_t helper = static_cast<pid_t>(std::stol(ReadBytes(pidFile)));
            ::kill(cli, signal);
            int status = 0;
            ::waitpid(cli, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
            EXPECT_TRUE(RunFolders(home.Path()).empty());
            EXPECT_TRUE(WaitFor([&] { return !Running(helper); }));
            if (Running(helper)) ::kill(helper, SIGKILL);
            EXPECT_TRUE(FolderEntryNames(temporary.Path()).empty());
            EXPECT_EQ(ReadBytes(docs.File(converterKind.document)), "word processor document");
        }
    }
}

TEST(CliFaults, TwoRunsAtOnceLeaveOneWholeVersion) {
    TempDir home;
    TempDir docs;
    TempDir logs;
    const std::string document = docs.File("SPEC.TXT");
    const std::string original = Description(4 * 1024 * 1024, 2000);
    WriteBytes(document, original);
    // 1: the corrected numbers are findings.
    ASSERT_EQ(RunCli({"check", "--tasks", "renumber", "--yes", document}, home.Path()).status, 1);
    const std::string renumbered = ReadBytes(document);
    for (int trial = 0; trial < 6; ++trial) {
        WriteBytes(document, original);
        fs::remove(docs.File("SPEC.T$T"));
        const pid_t first = StartCli({"check", "--tasks", "renumber", "--yes", document},
                                     home.Path(), logs.File("out1"), logs.File("err1"));
        const pid_t second = StartCli({"check", "--tasks", "renumber", "--yes", document},
                                      home.Path(), logs.File("out2"), logs.File("err2"));
        ::waitpid(first, nullptr, 0);
        ::waitpid(second, nullptr, 0);
        // Whichever came second either refused or renumbered the finished text again.
        const std::string now = ReadBytes(document);
        EXPECT_TRUE(now == renumbered) << trial;
        const std::string backup = ReadBytes(docs.File("SPEC.T$T"));
        EXPECT_TRUE(backup == original || backup == renumbered) << trial;
        EXPECT_EQ(FolderEntryNames(docs.Path()),
                  (std::vector<std::string>{"SPEC.T$T", "SPEC.TXT"}));
    }
}

// Documents of the same name in two folders, checked at once with one data
// folder: each run converts into a working text of its own, so each document
// (and each written copy) keeps its own text.
TEST(CliFaults, SameNamedDocumentsAtOnceKeepTheirOwnTexts) {
    struct Form {
        const char* name;
        const char* written;  // what the renumbering writes: the document or a copy beside it
        bool sjis;            // the written text is Windows-31J
        std::string (*text)(const std::string& marker);
    };
    const Form forms[] = {
        {"SPEC.TXT", "SPEC.TXT", false,
         [](const std::string& marker) {
             // UTF-8 with a character Windows-31J lacks, so the text is converted.
             return "【書類名】明細書\n【発明の詳細な説明】\n【０００３】\n" + marker +
                    "は①を用いる。\n";
         }},
        {"SPEC.HTM", "SPEC.H$M", true,
         [](const std::string& marker) {
             return Utf8ToSjis(
                 "<HTML>\r\n<BODY>\r\n<P>【書類名】明細書</P>\r\n<P>【発明の詳細な説明"
                 "】</P>\r\n<P>【０００３】</P>\r\n<P>" +
                 marker + "である。</P>\r\n</BODY>\r\n</HTML>\r\n");
         }},
    };
    for (const Form& form : forms) {
        TempDir home;
        TempDir logs;
        TempDir one;
        TempDir two;
        for (int trial = 0; trial < 20; ++trial) {
            const std::string first = one.File(form.name);
            const std::string second = two.File(form.name);
            WriteBytes(first, form.text("甲野第一文書"));
            WriteBytes(second, form.text("乙野第二文書"));
            const pid_t a = StartCli({"check", "--tasks", "renumber", "--yes", first}, home.Path(),
                                     logs.File("out1"), logs.File("err1"));
            const pid_t b = StartCli({"check", "--tasks", "renumber", "--yes", second}, home.Path(),
                                     logs.File("out2"), logs.File("err2"));
            int statusA = 0;
            int statusB = 0;
            ::waitpid(a, &statusA, 0);
            ::waitpid(b, &statusB, 0);
            ASSERT_EQ(WEXITSTATUS(statusA), 1)
                << form.name << trial << ReadBytes(logs.File("err1"));
            ASSERT_EQ(WEXITSTATUS(statusB), 1)
                << form.name << trial << ReadBytes(logs.File("err2"));
            const auto text = [&form](const std::string& path) {
                return form.sjis ? SjisToUtf8(ReadBytes(path)) : ReadBytes(path);
            };
            const std::string textA = text(one.File(form.written));
            const std::string textB = text(two.File(form.written));
            ASSERT_NE(textA.find("【０００１】"), std::string::npos) << form.name << trial;
            EXPECT_NE(textA.find("甲野第一文書"), std::string::npos) << form.name << trial;
            EXPECT_EQ(textA.find("乙野第二文書"), std::string::npos) << form.name << trial;
            EXPECT_NE(textB.find("乙野第二文書"), std::string::npos) << form.name << trial;
            EXPECT_EQ(textB.find("甲野第一文書"), std::string::npos) << form.name << trial;
            // Each listing names its own text only.
            for (const std::string& name : {Utf8ToSjis("乙野"), std::string("乙野")}) {
                EXPECT_EQ(ReadBytes(logs.File("out1")).find(name), std::string::npos);
            }
            for (const std::string& name : {Utf8ToSjis("甲野"), std::string("甲野")}) {
                EXPECT_EQ(ReadBytes(logs.File("out2")).find(name), std::string::npos);
            }
            fs::remove(one.File(form.written));
            fs::remove(two.File(form.written));
        }
        EXPECT_TRUE(RunFolders(home.Path()).empty()) << form.name;
    }
}

// The peak memory of kiran-cli checking a one-line text: what every run needs.
long BaselinePeakKilobytes() {
    TempDir home;
    TempDir docs;
    WriteBytes(docs.File("one.txt"), Sj("【書類名】明細書\r\n"));
    return testing::RunCliMeasured({"check", docs.File("one.txt")}, home.Path()).peakKilobytes;
}

// More growth than this over the baseline means a text of tens of MB was held whole.
constexpr long kHeldWholeKilobytes = 16 * 1024;

// AddressSanitizer keeps freed memory in quarantine, so a run's peak grows with
// all it ever allocated: peak memory is checked in the plain build only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeakMemoryIsTheProgramsOwn = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPeakMemoryIsTheProgramsOwn = false;
#else
constexpr bool kPeakMemoryIsTheProgramsOwn = true;
#endif
#else
constexpr bool kPeakMemoryIsTheProgramsOwn = true;
#endif

// Names the user never typed are never written through a link: a dangling
// kiran.ini makes no file where it points, and a planted second diagram name
// (FILE-2.svg) is refused, saying so.
TEST(CliFaults, NamesTheProgramMakesNeverFollowLinks) {
    TempDir home;
    TempDir docs;
    TempDir outside;
    const std::string planted = outside.File("planted.ini");
    fs::create_symlink(planted, home.File("kiran.ini"));
    const std::string example = ReadBytes(testing::FixturePath("../../examples/umbrella.txt"));
    WriteBytes(docs.File("A.TXT"), example);
    WriteBytes(docs.File("B.TXT"), example);
    const std::string victim = outside.File("victim");
    WriteBytes(victim, "someone else's file");
    fs::create_symlink(victim, docs.File("d-2.svg"));
    const Outcome run = RunCli({"check", "--tasks", "claims", "--diagram", docs.File("d.svg"),
                                docs.File("A.TXT"), docs.File("B.TXT")},
                               home.Path());
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(docs.File("d-2.svg") + ": is a symbolic link, not written"),
              std::string::npos)
        << run.err;
    EXPECT_NE(ReadBytes(docs.File("d.svg")).find("<svg"), std::string::npos);
    EXPECT_EQ(ReadBytes(victim), "someone else's file");
    EXPECT_TRUE(fs::is_symlink(docs.File("d-2.svg")));
    EXPECT_FALSE(fs::exists(planted));
    EXPECT_TRUE(fs::is_symlink(home.File("kiran.ini")));
}

TEST(CliFaults, ConverterWritingGarbageIsRefusedAndLeavesNothing) {
    const long baseline = BaselinePeakKilobytes();
    ASSERT_GT(baseline, 0) << testing::kTimeProgram << " is missing";
    struct Case {
        const char* document;
        const char* option;  // how the stand-in is named the converter
    };
    // Ichitaro writes to its second argument, the office program into --outdir.
    const Case cases[] = {{"SPEC.JSW", "jstxpath"}, {"SPEC.DOC", "--office"}};
    for (const Case& c : cases) {
        TempDir home;
        TempDir docs;
        const std::string converter = docs.File("garbage-converter");
        WriteBytes(converter,
                   "#!/bin/sh\nout=\"$2\"; previous=\nfor a in \"$@\"; do\n"
                   "  [ \"$previous\" = --outdir ] && out=\"$a/SPEC.txt\"; previous=$a\ndone\n"
                   "head -c 104857600 /dev/urandom > \"$out\"\n");
        fs::permissions(converter, fs::perms::owner_all);
        const std::string settings = "jstxpath=" + converter + "\r\nsettings=100000000000\r\n";
        WriteBytes(home.File("kiran.ini"), settings);
        const std::string document = docs.File(c.document);
        WriteBytes(document, "the user's document");
        std::vector<std::string> args = {"check"};
        if (std::string(c.option) == "--office") args.insert(args.end(), {"--office", converter});
        args.push_back(document);

        const Outcome run = testing::RunCliMeasured(args, home.Path());
        EXPECT_EQ(run.status, 2) << c.document;
        if (kPeakMemoryIsTheProgramsOwn) {
            EXPECT_LT(run.peakKilobytes - baseline, kHeldWholeKilobytes) << c.document;
        }
        EXPECT_NE(run.err.find(document + "はテキストファイルではありませんので、処理しません"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(ReadBytes(document), "the user's document");
        EXPECT_EQ(ReadBytes(home.File("kiran.ini")), settings);
        // The 100 MB working text is gone with the run.
        EXPECT_EQ(FolderEntryNames(home.Path()), std::vector<std::string>{"kiran.ini"})
            << c.document;
        EXPECT_EQ(FolderEntryNames(docs.Path()),
                  (std::vector<std::string>{c.document, "garbage-converter"}));
    }
}

TEST(CliFaults, LargeUnicodeDocumentIsConvertedInBoundedMemory) {
    if (!kPeakMemoryIsTheProgramsOwn)
        GTEST_SKIP() << "peak memory counts the sanitizer's quarantine";
    const long baseline = BaselinePeakKilobytes();
    ASSERT_GT(baseline, 0) << testing::kTimeProgram << " is missing";
    TempDir home;
    TempDir docs;
    // 24 MB of UTF-8 with a look-alike (〜) and a character Windows-31J lacks in every paragraph.
    std::string text = "【書類名】明細書\n【発明の名称】傘\n【発明の詳細な説明】\n";
    const std::string paragraph =
        "【０００１】\n　本発明は傘に関するものであり〜𠮷、骨の構造を説明する。\n";
    while (text.size() < 24 * 1024 * 1024) text += paragraph;
    const std::string document = docs.File("spec.txt");
    WriteBytes(document, text);

    const Outcome run =
        testing::RunCliMeasured({"check", "--tasks", "format", document}, home.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("『〓』(U+20BB7) は Shift-JIS に変換できません"), std::string::npos);
    EXPECT_LT(run.peakKilobytes - baseline, kHeldWholeKilobytes);
    EXPECT_EQ(FolderEntryNames(home.Path()), std::vector<std::string>{"kiran.ini"});
}

}  // namespace
}  // namespace kiran
