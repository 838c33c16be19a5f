/*
 * Drives ConvertInput, which turns an input document into the text to work on: read in place,
 * copied, run through the external JSTXT program, reshaped from HTML, or extracted by an
 * OfficeConverter. A test writes a document into one temporary folder, sets task flags and
 * scripted answers, converts, and then checks the returned path, the message boxes and what is
 * left in the data folder. Boxes pile up in the fixture's ui, so tests clear them before OnlyBox
 * is asked about a further conversion. ScriptedOffice plays the office program in the first
 * fixture; the derived one passes a HeadlessOfficeConverter that starts real processes.
 */
#include "document/input_conversion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <thread>

#include "common/unicode.h"
#include "document/temporary_files.h"
#include "support/recording_ui.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

using testing::ReadBytes;
using testing::RecordingUi;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteSjisLines;

// Answers the Word route from a script of results and counts its calls.
class ScriptedOffice : public OfficeConverter {
  public:
    struct Result {
        OfficeText::Status status;
        std::string text;  // written under kDone
    };
    OfficeText WriteDocumentText(const std::string&, const std::string& textPath,
                                 const std::function<void()>& poll) override {
        // Counted before the script is consulted, so a call beyond its end shows up as well.
        ++calls;
        // Calling an empty std::function throws, hence the test.
        if (poll) poll();
        // A used-up script answers kFailed, which abandons the document, so a test that strays
        // onto this route or asks once too often gets a refusal instead of reading from an empty
        // deque.
        if (results.empty()) return {OfficeText::Status::kFailed, 0};
        const Result next = results.front();
        results.pop_front();
        if (next.status != OfficeText::Status::kDone) return {next.status, 0};
        WriteBytes(textPath, next.text);
        return {next.status, next.text.size()};
    }
    std::deque<Result> results;
    int calls = 0;
};

// The data folder and the documents' folder are separate, so whatever DataFiles finds was put
// there by a conversion or by the test itself, not by Document. The temporary folders are declared
// before the state and therefore outlive it at destruction.
class ConvertInputTest : public ::testing::Test {
  protected:
    ConvertInputTest() { state.dataFolder = data.Path(); }

    // The working text's path, or kAbandoned; its flags are kept in `last`.
    std::string Convert(const std::string& path) {
        // Built anew for each call from the fixture's members, so flags and settings changed
        // between two calls take effect. The time limit is left at its default; tests that need a
        // short one build their own context.
        ConversionContext ctx{state, ui, processes, office};
        std::optional<WorkingText> text = ConvertInput(ctx, path);
        // An abandoned conversion resets the flags to those of an empty WorkingText, so nothing of
        // an earlier call can be mistaken for this one's result.
        last = text.value_or(WorkingText{});
        return text ? text->path : kAbandoned;
    }
    // Stands for an empty optional, so that one string comparison covers both the path and the
    // refusal.
    static constexpr const char* kAbandoned = "(abandoned)";
    WorkingText last;
    std::string Document(std::string_view name, std::string_view bytes = "text\r\n") {
        const std::string path = docs.File(name);
        WriteBytes(path, bytes);
        return path;
    }
    // Where the run keeps the working text `name`.
    std::string Work(const std::string& name) {
        // Asks with the current state.dataFolder, so a test that moves the data folder gets paths
        // in the new place.
        return state.workingTexts.RunFolder(state.dataFolder) + "/" + name;
    }
    // The data folder's files, those in the run folder as "run/NAME".
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            const std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match at the very start alone, which makes
            // this a test for the prefix. An empty run folder adds no name, so DataFiles().empty()
            // also holds when the folder itself exists.
            if (name.rfind(kRunFolderPrefix, 0) != 0) {
                names.push_back(name);
                continue;
            }
            for (const auto& inner : std::filesystem::directory_iterator(entry.path())) {
                names.push_back("run/" + inner.path().filename().string());
            }
        }
        return names;
    }
    const RecordingUi::Box& OnlyBox() const {
        // EXPECT rather than ASSERT, because ASSERT can leave only functions that return void.
        // With several boxes the last one is returned after the failure is recorded.
        EXPECT_EQ(ui.boxes.size(), 1u);
        return ui.boxes.back();
    }

    TempDir data;
    TempDir docs;
    ProgramState state;
    RecordingUi ui;
    PosixProcessRunner processes;
    ScriptedOffice office;
};

const char* const kMessageHtmlOnly =
    "HTML文書整形は、拡張子が「HTM」(または、HTML)のファイルに限られますので中止します";

// The ending is compared without regard to case and as four characters. "SPEC" is a whole name of
// four without a dot, and ".日本語" is four characters but ten bytes. With the HTML-only flag set,
// "SPEC.HTML" still comes back as the document's own path with converted unset, whereas an ".htm"
// name takes the route that writes a working text.
TEST_F(ConvertInputTest, ChoosesTheRouteByTheFourLastCharacters) {
    struct Case {
        const char* name;
        bool htmlOnly;
        bool readUnchanged;  // else refused with the HTML-only message
    };
    // The two Word names check the order of the decisions: they must get the HTML-only message,
    // not the one for a failed extraction, which the empty office script would cause if the Word
    // route were reached first.
    const Case cases[] = {
        {"spec.txt", false, true}, {"SPEC", false, true},         {"SPEC.HTML", true, true},
        {"SPEC", true, true},      {"spec.jxw", false, true},     {"SPEC.TXT", true, false},
        {"x.日本語", true, false}, {"umbrella.doc", true, false}, {"umbrella.DocX", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.boxes.clear();
        state.run.taskFlags[kTaskHtmlOnly] = c.htmlOnly ? 1 : 0;
        const std::string path = Document(c.name);
        const std::string result = Convert(path);
        EXPECT_FALSE(last.converted);
        if (c.readUnchanged) {
            EXPECT_EQ(result, path);
            EXPECT_TRUE(ui.boxes.empty());
        } else {
            EXPECT_EQ(result, kAbandoned);
            EXPECT_EQ(OnlyBox().title, "KIRAN");
            EXPECT_EQ(OnlyBox().text, kMessageHtmlOnly);
        }
    }
    // Neither reading in place nor refusing may leave a file in the data folder.
    EXPECT_TRUE(DataFiles().empty());
}

// Answering no clears the renumbering flag but does not abandon the document, which is still
// returned for reading. The backup name in the question puts "$" in place of the extension's
// middle character: SPEC.TXT becomes SPEC.T$T.
TEST_F(ConvertInputTest, PlainTextRenumberingAsksBeforeOverwriting) {
    const std::string path = Document("SPEC.TXT");
    state.run.taskFlags[kTaskRenumber] = 1;
    ui.answers = {false};
    EXPECT_EQ(Convert(path), path);
    EXPECT_EQ(OnlyBox().title, "ｷﾗﾝ");
    EXPECT_EQ(OnlyBox().text, "番号振りを行うとテキストファイルとして\r\n [ " + path +
                                  " ] を上書きします。\r\n番号振りを行いますか？\r\nなお、バック"
                                  "アップファイル[ " +
                                  docs.File("SPEC.T$T") + " ]ができます。");
    EXPECT_EQ(state.run.taskFlags[kTaskRenumber], 0);
}

// Without the renumbering flag a .jxw document is read in place, as the route test shows. With it
// the document is copied to a working text, and that copy stands even though the answer is no and
// the flag is cleared.
TEST_F(ConvertInputTest, Ichitaro3IsCopiedInBlocksWhenRenumbering) {
    std::string bytes;
    // Steps of 7 run through all 256 byte values, NUL, CR and LF among them, so a copy that
    // translated or stopped at one of them would differ. The length is odd, so the last block is a
    // partial one for any even block size.
    for (int i = 0; i < 150001; ++i) bytes.push_back(static_cast<char>(i * 7));
    const std::string path = Document("SPEC.JXW", bytes);
    state.run.taskFlags[kTaskRenumber] = 1;
    ui.answers = {false};
    EXPECT_EQ(Convert(path), Work("SPEC.$$$"));
    EXPECT_TRUE(last.converted);
    EXPECT_EQ(ReadBytes(Work("SPEC.$$$")), bytes);
    EXPECT_EQ(state.run.taskFlags[kTaskRenumber], 0);
    EXPECT_EQ(OnlyBox().text,
              "一太郎Ver.3形式のファイル（*.JXW）では、\r\n番号振りを行うと別名の"
              "テキストファイル\r\n[ " +
                  docs.File("SPEC.J$W") +
                  "] を生成します。\r\n「上付き」「下付き」「下線」等の文字修飾は"
                  "なくなります。\r\n番号振りを行いますか？");
}

// The setting is judged by the file's size before anything is started: a missing file and one of
// nine bytes give the same message, ten bytes are accepted.
TEST_F(ConvertInputTest, ConverterMustExistWithTenBytes) {
    const std::string path = Document("spec.jsw");
    const std::string message =
        "[環境設定]の[ファイル]タブ→[JSTXT.EXEの場所]\r\nの設定が正しくありません。\r\n即ち、" +
        data.File("JSTXT.EXE") +
        " がありません。\r\n*.JSW,*.JAW,*.JBWの形式のファイルを扱うには\r\nこの設定が適切になされ"
        "ていることが必要です。";
    state.settings.jstxPath = data.File("JSTXT.EXE");
    EXPECT_EQ(Convert(path), kAbandoned);
    EXPECT_EQ(OnlyBox().title, "ｷﾗﾝ");
    EXPECT_EQ(OnlyBox().text, message);

    ui.boxes.clear();
    WriteBytes(state.settings.jstxPath, "123456789");
    EXPECT_EQ(Convert(path), kAbandoned);
    EXPECT_EQ(OnlyBox().text, message);

    // Ten bytes pass the test; the file is no program, so no text comes back.
    ui.boxes.clear();
    WriteBytes(state.settings.jstxPath, "1234567890");
    // The returned path is no promise that the file exists. A converter that could not run still
    // counts as a conversion here, without a box, so whoever opens the working text must cope with
    // its absence.
    EXPECT_EQ(Convert(path), Work("spec.$$$"));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(last.converted);
    EXPECT_FALSE(std::filesystem::exists(Work("spec.$$$")));
}

// The script leaves a helper in the background that would create the marker after one second, then
// sleeps far beyond the limit. Ending the shell alone would let the helper live on, so the marker
// tells whether the helpers were ended too.
TEST_F(ConvertInputTest, HangingConverterIsEndedWithItsHelpersAtItsTimeLimit) {
    const std::string marker = docs.File("finished");
    state.settings.jstxPath = docs.File("JSTXT.EXE");
    WriteBytes(state.settings.jstxPath,
               "#!/bin/sh\n(sleep 1; touch '" + marker + "') &\nsleep 60\necho late > \"$2\"\n");
    ::chmod(state.settings.jstxPath.c_str(), 0755);
    // The fifth member is the time limit. 200 ms is well short of the helper's one second, so the
    // helper is still asleep when the limit strikes.
    ConversionContext ctx{state, ui, processes, office, std::chrono::milliseconds(200)};
    EXPECT_FALSE(ConvertInput(ctx, Document("spec.jsw")));
    EXPECT_NE(OnlyBox().text.find("秒以内に終わりませんでしたので、止めました。"),
              std::string::npos);
    // A timed-out document is abandoned without a working text. The script would write its text to
    // its second argument after the long sleep, and must not get that far.
    EXPECT_TRUE(DataFiles().empty());
    // Waits past the moment the helper would have written its marker; checking at once would pass
    // even with the helper still alive.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

// The name carries a blank, semicolons and an upper-case extension. The converter sees argc=3: its
// own name, the document and the text to write. Had the path been split at the blank, the count
// would be higher and the document line cut short.
TEST_F(ConvertInputTest, ConverterGetsTheDocumentPathAsOneArgument) {
    state.settings.jstxPath = KIRAN_FAKE_JSTXT;
    std::filesystem::create_directory(docs.File("my docs"));
    // A shell would run "touch injected" here.
    const std::string path = Document("my docs/a b;touch injected;.JBW");
    state.run.taskFlags[kTaskRenumber] = 1;
    ui.answers = {true};
    const std::string work = Convert(path);
    // The last extension alone is replaced, so the rest of the name reaches the working text
    // untouched.
    EXPECT_EQ(work, Work("a b;touch injected;.$$$"));
    EXPECT_TRUE(last.converted);
    EXPECT_FALSE(last.html);
    EXPECT_EQ(SjisToUtf8(ReadBytes(work)),
              "【書類名】明細書\r\nargc=3\r\ndocument=" + path + "\r\n");
    // A yes keeps the flag set, in contrast to the no in the tests above.
    EXPECT_EQ(state.run.taskFlags[kTaskRenumber], 1);
    EXPECT_EQ(OnlyBox().text.substr(0, OnlyBox().text.find("\r\n")),
              "一太郎Ver4～6形式のファイル（*.JSW,*.JAW,*.JBW）では、");
    // A relative "injected" would land in the folder of whichever process ran it, so both the
    // test's own folder and the document's are looked at.
    EXPECT_FALSE(std::filesystem::exists("injected"));
    EXPECT_FALSE(std::filesystem::exists(docs.File("my docs/injected")));
    EXPECT_EQ(RemoveTemporaryFiles(state.workingTexts), 1);
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(ConvertInputTest, ConverterGivenWithoutFolderIsTheOneInTheWorkingFolder) {
    // PATH has no such program: only the file that was tested may run.
    std::filesystem::copy_file(KIRAN_FAKE_JSTXT, docs.File("JSTXT.EXE"));
    // Running the copy needs the execute bit, which owner_all grants along with read and write.
    std::filesystem::permissions(docs.File("JSTXT.EXE"), std::filesystem::perms::owner_all);
    // The working folder belongs to the whole process. It is put back before the checks, so that
    // later tests don't run inside a temporary folder that is about to vanish.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(docs.Path());
    state.settings.jstxPath = "JSTXT.EXE";
    const std::string work = Convert(Document("spec.jsw"));
    std::filesystem::current_path(before);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(SjisToUtf8(ReadBytes(work)).rfind("【書類名】明細書\r\nargc=3", 0), 0u);
}

TEST_F(ConvertInputTest, CleanupTakesOnlyTheWorkingTextsThisRunWrote) {
    // The data folder is the documents' folder, which holds a user's own "*.$$$" files.
    state.dataFolder = docs.Path();
    const char* untouched[] = {"NOTES.$$$", "NOTES.$%$", "kiran.ini", "SPEC.T$T", "SPEC.$$"};
    for (const char* name : untouched) WriteBytes(docs.File(name), "user's");
    state.run.taskFlags[kTaskRenumber] =
        1;  // an Ichitaro 3 document is then copied to a working text
    const std::string spec = Convert(Document("SPEC.JXW"));
    const std::string shown = Convert(Document("SHOWN.JXW"));
    // Paths lists the working texts in the order they were converted.
    ASSERT_EQ(state.workingTexts.Paths(), (std::vector<std::string>{spec, shown}));
    // The user's own files of the working texts' names stay beside them.
    WriteBytes(docs.File("SPEC.$$$"), "user's");
    WriteBytes(docs.File("SPEC.$%$"), "user's");
    WriteBytes(Work("SPEC.$%$"), "renumbering backup of the working text");

    // The second argument names a working text to keep. The count is 2 because the renumbering
    // backup SPEC.$%$ goes together with SPEC.$$$, although it was not listed in Paths.
    EXPECT_EQ(RemoveTemporaryFiles(state.workingTexts, shown), 2);
    EXPECT_FALSE(std::filesystem::exists(spec));
    EXPECT_FALSE(std::filesystem::exists(Work("SPEC.$%$")));
    EXPECT_EQ(ReadBytes(docs.File("SPEC.$$$")), "user's");
    EXPECT_EQ(ReadBytes(docs.File("SPEC.$%$")), "user's");
    EXPECT_TRUE(std::filesystem::exists(shown));
    for (const char* name : untouched) EXPECT_EQ(ReadBytes(docs.File(name)), "user's") << name;
    // Removed texts leave the list and the kept one stays on it, so the next call without an
    // exception can still take it: it removes 1 and empties the list.
    EXPECT_EQ(state.workingTexts.Paths(), std::vector<std::string>{shown});
    EXPECT_EQ(RemoveTemporaryFiles(state.workingTexts), 1);
    EXPECT_TRUE(state.workingTexts.Paths().empty());
}

// Working texts are named after the document, so a second spec.jsw meets the file of the first.
// The old file has to be gone after the conversion; otherwise a converter that wrote nothing would
// pass off the earlier text as the new document's.
TEST_F(ConvertInputTest, ConverterThatWritesNothingLeavesNoStaleText) {
    state.settings.jstxPath = KIRAN_FAKE_JSTXT;
    WriteBytes(Work("spec.$$$"), "text of an earlier document");
    // The document's content tells the fake converter to write no text.
    const std::string work = Convert(Document("spec.jsw", "NOWRITE"));
    EXPECT_EQ(work, Work("spec.$$$"));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(work));
}

// An .htm document is accepted under the HTML-only flag and still goes through conversion. In the
// output the text after the opening tags moves to a line of its own, and an empty line follows the
// closing tags.
TEST_F(ConvertInputTest, HtmlRouteSetsBothFlagsAlsoForHtmlOnly) {
    state.run.taskFlags[kTaskHtmlOnly] = 1;
    const std::string path = docs.File("Spec.htm");
    WriteSjisLines(path, {"<HTML><BODY>【書類名】明細書", "</BODY></HTML>"});
    const std::string work = Convert(path);
    EXPECT_EQ(work, Work("Spec.$$$"));
    EXPECT_TRUE(last.converted && last.html);
    EXPECT_EQ(SjisToUtf8(ReadBytes(work)),
              "<HTML><BODY>\r\n【書類名】明細書\r\n</BODY></HTML>\r\n\r\n");

    // The flags belong to the last call only.
    Convert(Document("next.txt"));
    EXPECT_FALSE(last.converted || last.html);
}

TEST_F(ConvertInputTest, BadHtmlIsAbandonedWithItsMessage) {
    std::vector<std::string> paragraphs{"<BODY>"};
    // One paragraph above the limit: the message reports 7000 opening tags against 7001 closing
    // brackets, so the surplus shows as a mismatch between the two counts.
    for (int i = 0; i < 7001; ++i) paragraphs.push_back("<P>x</P>");
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* message;
    };
    // The first document has six lines without any bracket, so the search through the first four
    // finds nothing. The later ones begin with <BODY> to get past that check and fail on their
    // paragraph tags instead.
    const Case cases[] = {
        {"not HTML at all",
         {"【書類名】明細書", "a", "b", "c", "d", "e"},
         "*.HTMなのにタグ （<　>）が４行目までにありませんので中止します"},
        {"paragraph tag left open",
         {"<BODY>", "<P CLASS=x"},
         "行における「 <P 」の後に「 > 」がありませんので中止します"},
        {"paragraph tag too long",
         {"<BODY>", "<P " + std::string(500, 'a') + ">"},
         "「 <P 」と「 > 」の間が長すぎますので中止します"},
        {"7001 paragraphs", paragraphs,
         "「 <P 」が7000 、「 > 」が7001 と数が異なりますので中止します"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.boxes.clear();
        const std::string path = docs.File("bad.htm");
        WriteSjisLines(path, c.lines);
        EXPECT_EQ(Convert(path), kAbandoned);
        EXPECT_EQ(OnlyBox().title, "KIRAN");
        EXPECT_EQ(OnlyBox().text, c.message);
        // Checked inside the loop, since each refusal has to clean up for itself whatever it had
        // begun to write.
        EXPECT_TRUE(DataFiles().empty());
    }

    // Binary bytes named .htm: refused the same way, nothing left behind.
    ui.boxes.clear();
    std::string binary;
    // The high bit is set in every byte, so neither "<" nor a line end can turn up by chance among
    // the generated ones.
    for (int i = 0; i < 4000; ++i) binary.push_back(static_cast<char>((i * 37) % 256 | 0x80));
    // Six line ends, the first at the very start, give the data more than four lines, so the tag
    // search has its full range to look through.
    for (int i = 0; i < 6; ++i) binary.insert(static_cast<std::size_t>(i) * 500, "\r\n");
    EXPECT_EQ(Convert(Document("binary.htm", binary)), kAbandoned);
    EXPECT_EQ(OnlyBox().text, cases[0].message);
    EXPECT_TRUE(DataFiles().empty());
}

const char* const kMessageNoOffice =
    "ＭＳワードが適切に起動していません。\r\n*.RTFの形式のファイルを扱うにはＭＳ－Ｗｏｒｄが適切"
    "に起動している必要があります。\r\n続行しますか？";

TEST_F(ConvertInputTest, MissingOfficeProgramAsksAndRetriesOrAbandons) {
    // Two questions are expected, yes for another try and then no. The third result stays unused;
    // it would answer a wrongly repeated call, which the counter would then reveal.
    office.results = {{OfficeText::Status::kNoProgram, {}},
                      {OfficeText::Status::kNoProgram, {}},
                      {OfficeText::Status::kNoProgram, {}}};
    ui.answers = {true, false};
    EXPECT_EQ(Convert(Document("umbrella.rtf")), kAbandoned);
    EXPECT_EQ(office.calls, 2);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].title, "ｷﾗﾝ");
    EXPECT_TRUE(ui.boxes[1].question);
    EXPECT_EQ(ui.boxes[1].text, kMessageNoOffice);
    EXPECT_TRUE(DataFiles().empty());

    // Yes after the program was started gives its text.
    office.results = {{OfficeText::Status::kNoProgram, {}}, {OfficeText::Status::kDone, "a\r\n"}};
    ui.answers = {true};
    const std::string work = Convert(Document("SPEC.DOC"));
    EXPECT_EQ(work, Work("SPEC.$$$"));
    EXPECT_EQ(ReadBytes(work), "a\r\n");
}

// The border lies at 64000 bytes exactly: 63999 leaves the renumbering flag set, 64000 clears it.
TEST_F(ConvertInputTest, WordTextOver64000BytesIsNotRenumbered) {
    state.run.taskFlags[kTaskRenumber] = 1;
    ui.answers = {true};
    office.results = {{OfficeText::Status::kDone, std::string(63999, 'a')}};
    Convert(Document("small.doc"));
    EXPECT_EQ(ui.boxes.size(), 1u);  // question 3 only
    EXPECT_EQ(ui.boxes[0].text.substr(0, ui.boxes[0].text.find("\r\n")),
              "ＭＳ－Ｗｏｒｄ形式のファイル（*.DOC）では、");
    EXPECT_EQ(state.run.taskFlags[kTaskRenumber], 1);

    ui.boxes.clear();
    ui.answers = {true};
    office.results = {{OfficeText::Status::kDone, std::string(64000, 'a')}};
    const std::string work = Convert(Document("large.rtf"));
    // The question comes first and the size notice second, so a yes can be overruled once the text
    // is there. The document is not abandoned: its working text holds the full 64000 bytes.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].title, "KIRAN");
    EXPECT_EQ(ui.boxes[1].text, "ファイルが大きいので段落番号振りは行いません");
    EXPECT_EQ(state.run.taskFlags[kTaskRenumber], 0);
    EXPECT_EQ(ReadBytes(work).size(), 64000u);
}

TEST_F(ConvertInputTest, OfficeFailureAbandonsTheDocumentSayingWhy) {
    struct Case {
        OfficeText::Status status;
        const char* message;
    };
    // Fragments of the messages are enough here, because the full texts also contain changing
    // parts such as the time limit.
    const Case cases[] = {
        {OfficeText::Status::kFailed, "]からテキストを取り出せませんでしたので、処理しません"},
        {OfficeText::Status::kTimedOut, "秒以内に終わりませんでしたので、止めました。"},
    };
    for (const Case& c : cases) {
        ui.boxes.clear();
        // The text is not written, since ScriptedOffice writes under kDone alone; the folder check
        // below therefore sees what ConvertInput itself leaves.
        office.results = {{c.status, "ignored"}};
        EXPECT_EQ(Convert(Document("broken.doc")), kAbandoned);
        EXPECT_NE(OnlyBox().text.find(c.message), std::string::npos) << OnlyBox().text;
        EXPECT_TRUE(DataFiles().empty());
    }
}

// The real office program, run headless. Its private profile goes to a
// temporary folder of the test, which must be empty again afterwards.
class HeadlessOfficeTest : public ConvertInputTest {
  protected:
    void SetUp() override {
        // Remembers the caller's value for TearDown, as the environment is shared by the whole
        // process and inherited by the programs it starts.
        if (const char* old = std::getenv("TMPDIR")) oldTmp_ = old;
        ::setenv("TMPDIR", scratch.Path().c_str(), 1);
    }
    // Runs after a skipped test too, so the variable is restored on that path as well.
    void TearDown() override {
        if (oldTmp_.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", oldTmp_.c_str(), 1);
        }
    }
    // Takes the converter by reference so that the test decides when it is destroyed. Unlike
    // Convert it leaves `last` alone.
    std::string ConvertWith(HeadlessOfficeConverter& converter, const std::string& path) {
        ConversionContext ctx{state, ui, processes, converter};
        const std::optional<WorkingText> text = ConvertInput(ctx, path);
        return text ? text->path : "(abandoned)";
    }
    // To be asked after the converter's block has closed: while the object lives, its profile may
    // still be there.
    bool ScratchEmpty() const { return std::filesystem::is_empty(scratch.Path()); }
    // The shell's own lookup decides, with its output discarded; status 0 means that soffice was
    // found on PATH.
    static bool OfficeInstalled() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

    TempDir scratch;

  private:
    std::string oldTmp_;
};

TEST_F(HeadlessOfficeTest, ReadsJapaneseDocAndRtfAndAgreesWithTheDirectDocxReader) {
    if (!OfficeInstalled()) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
    const std::string expected =
        "【書類名】明細書\r\n【発明の名称】折り畳み傘\r\n【技術分野】\r\n【０００１】\r\n本発明は、"
        "折り畳み傘に関する。\r\n";
    {
        // One converter serves the whole block, so the documents also check that it can be used
        // repeatedly, and that a truncated one is reported after good ones.
        HeadlessOfficeConverter converter(processes, "soffice");
        for (const char* name : {"umbrella.doc", "umbrella.rtf", "umbrella.docx"}) {
            SCOPED_TRACE(name);
            const std::string work =
                ConvertWith(converter, testing::FixturePath(std::string("conversion/") + name));
            EXPECT_EQ(work, Work("umbrella.$$$"));
            EXPECT_EQ(SjisToUtf8(ReadBytes(work)), expected);
        }
        // A truncated document gives no text: it is abandoned, saying so.
        const std::string whole = ReadBytes(testing::FixturePath("conversion/umbrella.doc"));
        // The first 3000 bytes keep the beginning of a real .doc, so the failure comes from
        // missing content rather than from a foreign format.
        EXPECT_EQ(ConvertWith(converter, Document("cut.doc", whole.substr(0, 3000))),
                  "(abandoned)");
        // OnlyBox also proves that the three good documents raised no message.
        EXPECT_NE(OnlyBox().text.find("テキストを取り出せませんでした"), std::string::npos);
    }
    EXPECT_TRUE(ScratchEmpty());
    // The three documents share the base name and so one working text, and the truncated one left
    // none: one file is removed.
    EXPECT_EQ(RemoveTemporaryFiles(state.workingTexts), 1);
    EXPECT_TRUE(DataFiles().empty());
}

// The program's path names a file that does not exist. The answer no ends the matter after one
// question, with the same text the scripted kNoProgram gives.
TEST_F(HeadlessOfficeTest, MissingProgramShowsMessage8) {
    {
        HeadlessOfficeConverter converter(processes, docs.File("no-such-office"));
        ui.answers = {false};
        EXPECT_EQ(ConvertWith(converter, Document("umbrella.rtf")), "(abandoned)");
        EXPECT_EQ(OnlyBox().text, kMessageNoOffice);
    }
    EXPECT_TRUE(ScratchEmpty());
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(HeadlessOfficeTest, HangingProgramIsEndedAtItsTimeLimit) {
    const std::string script = docs.File("hanging-office");
    const std::string marker = docs.File("finished");
    WriteBytes(script, "#!/bin/sh\nsleep 1\ntouch '" + marker + "'\n");
    ::chmod(script.c_str(), 0755);
    {
        HeadlessOfficeConverter converter(processes, script, std::chrono::milliseconds(200));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ConvertWith(converter, Document("umbrella.doc")), "(abandoned)");
        // The script sleeps a full second, so finishing within 900 ms shows that the limit of 200
        // ms ended the wait and not the script itself.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
        EXPECT_NE(OnlyBox().text.find("秒以内に終わりませんでしたので、止めました。"),
                  std::string::npos);
        // The user interface has to be polled while the program is waited for, or it would stand
        // still until the limit.
        EXPECT_GT(ui.eventPolls, 0);
    }
    // The script's own child was ended with it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_TRUE(ScratchEmpty());
    RemoveTemporaryFiles(state.workingTexts);
    EXPECT_TRUE(DataFiles().empty());
}

}  // namespace
}  // namespace kiran
