/*
 * Tests how the application form is built and written: whole forms against expected files, the
 * text alone, the choice of party records, and the write to disk. Most tests run GenerateDocument
 * on a harness that holds the folder, state and results, with a dialog that gives preset answers
 * or counts how often it is shown. A format check comes first where title and claim count matter,
 * since the form takes them from its summary. The command forms the file name from the
 * specification's name, asks the dialog, writes the form and reports in a message box; a form that
 * already has content is checked instead.
 */
#include "forms/application_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "application_harness.h"
#include "common/width.h"
#include "forms/generated_file.h"

namespace kiran {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using testing::ApplicationHarness;
using testing::FixturePath;
using testing::ReadBytes;

// The day before the change of era: a form dated the same day is still Heisei, one dated the next
// day is Reiwa.
const Date kLastHeiseiDay{year{2019}, month{4}, day{30}};

// Byte for byte, with a readable report of the first lines that differ.
void ExpectSameFile(const std::string& path, const std::string& expectedPath) {
    const std::string actual = ReadBytes(path);
    const std::string expected = ReadBytes(expectedPath);
    if (actual == expected) return;
    // The failure is recorded before the lines are compared, because files that differ only in a
    // final line break split into equal lines and would show no difference below.
    ADD_FAILURE() << path << " differs from " << expectedPath;
    auto lines = [](const std::string& sjis) {
        std::vector<std::string> out;
        std::istringstream in(SjisToUtf8(sjis));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    };
    const auto a = lines(actual);
    const auto e = lines(expected);
    // The loop runs to the end of the longer file and stops after three differing lines; the
    // shorter file shows <end> where it has no line left.
    for (std::size_t n = 0, shown = 0; n < std::max(a.size(), e.size()) && shown < 3; ++n) {
        const std::string lineA = n < a.size() ? a[n] : "<end>";
        const std::string lineE = n < e.size() ? e[n] : "<end>";
        if (lineA == lineE) continue;
        ADD_FAILURE() << "line " << n + 1 << "\n  actual:   " << lineA << "\n  expected: " << lineE;
        ++shown;
    }
}

// A dialog that must not be shown.
class NoDialog : public GanAskDialog {
  public:
    bool Run(GanAskModel&) override {
        // The count lets a test tell a dialog that was cancelled from one that was never reached.
        ++shown;
        return false;
    }
    int shown = 0;
};

TEST(GenerateDocument, PatentFormMatchesByteForByte) {
    ApplicationHarness h("ABC123M.TXT");
    h.RunFormatCheck();
    // These are ASSERTs because the expected file contains this title and claim count; with other
    // values the byte comparison would only repeat the same error.
    ASSERT_EQ(SjisToUtf8(h.result.summary.inventionTitle), "文書検査装置");
    ASSERT_EQ(h.result.summary.claimCount, 3);
    // Defaults of the party files (applicants 1 and 3, attorney 1), 明日 = the first Reiwa day.
    testing::RecordingUi& ui = h.ui;
    // The second and third numbers choose the priority claim and the statement. The two empty
    // values leave the applicants and attorneys at their defaults, which come back below as the
    // codes ",1,3,".
    PresetGanAsk answers({1, 1, 4, {}, {}}, ui);
    TaskContext context = h.Context();
    GenerateDocument(h.state, context, kGenerateApplication, answers, kLastHeiseiDay);

    const std::string form = h.folder.File("ABC123G.TXT");
    EXPECT_EQ(h.state.generation.generatedPath, form);
    ExpectSameFile(form, FixturePath("application/ABC123G.expected"));
    EXPECT_EQ(h.state.generation.ninCodes[0], ",1,3,");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "願書[ " + form + "] 生成終了");
    EXPECT_EQ(ui.boxes[0].text,
              "願書[ " + form + "]\nを生成しましたが、内容を追加、編集する必要があります");
    // The folder must hold no file with .new$ in its name once the form is in place.
    for (const auto& entry : std::filesystem::directory_iterator(h.folder.Path())) {
        EXPECT_EQ(entry.path().string().find(".new$"), std::string::npos) << entry.path();
    }
}

TEST(GenerateDocument, UtilityModelFormMatchesByteForByte) {
    ApplicationHarness h("UMX1M.TXT");
    h.RunFormatCheck();
    ASSERT_NE(h.result.summary.docKind & kDocUtilityModel, 0);
    // Applicant code 9 selects nothing: the empty applicant block follows the attorneys.
    PresetGanAsk answers({0, 2, 0, std::string("9"), std::string("2,1")}, h.ui);
    TaskContext context = h.Context();
    GenerateDocument(h.state, context, kGenerateApplication, answers, kLastHeiseiDay);
    ExpectSameFile(h.folder.File("UMX1G.TXT"), FixturePath("application/UMX1G.expected"));
}

TEST(GenerateDocument, CancelWritesNothing) {
    ApplicationHarness h;
    NoDialog dialog;
    TaskContext context = h.Context();
    GenerateDocument(h.state, context, kGenerateApplication, dialog, kLastHeiseiDay);
    EXPECT_EQ(dialog.shown, 1);
    // Cancelling is kept in the state and ends the command quietly: no form and no message box.
    EXPECT_TRUE(h.state.generation.ganAskCancelled);
    EXPECT_FALSE(std::filesystem::exists(h.folder.File("ABC123G.TXT")));
    EXPECT_TRUE(h.ui.boxes.empty());
}

TEST(GenerateDocument, ExistingFormIsCheckedNotOverwritten) {
    ApplicationHarness h;
    h.RunFormatCheck();
    const std::string form = h.folder.File("ABC123G.TXT");
    // One line is enough to make the form count as existing, so the command goes to the check and
    // the dialog stays unseen.
    testing::WriteSjisLines(form, {"【書類名】　特許願"});
    const std::string before = ReadBytes(form);
    NoDialog dialog;
    TaskContext context = h.Context();
    GenerateDocument(h.state, context, kGenerateApplication, dialog, kLastHeiseiDay);
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_EQ(ReadBytes(form), before);
    EXPECT_TRUE(h.result.checkResultShown);
    EXPECT_NE(h.Listed().find("願書チェック - [ " + form + " ]  ← （明細書）[ ABC123M.TXT ]"),
              std::string::npos);
    // An empty form counts as missing: generation is offered again.
    testing::WriteBytes(form, "");
    GenerateDocument(h.state, context, kGenerateApplication, dialog, kLastHeiseiDay);
    // The count goes from 0 to 1 with the second call, so only the emptied form led to the dialog.
    EXPECT_EQ(dialog.shown, 1);
}

TEST(GenerateDocument, WritesNothingThroughALinkAtTheFormName) {
    ApplicationHarness h;
    h.RunFormatCheck();
    const std::string form = h.folder.File("ABC123G.TXT");
    testing::TempDir outside;
    const std::string victim = outside.File("victim.txt");
    // The link points to a file that does not exist. Opening the form's name for writing in the
    // usual way would follow the link and create that file in the other folder.
    std::filesystem::create_symlink(victim, form);
    PresetGanAsk answers({1, 1, 4, {}, {}}, h.ui);
    TaskContext context = h.Context();
    GenerateDocument(h.state, context, kGenerateApplication, answers, kLastHeiseiDay);
    EXPECT_TRUE(std::filesystem::is_symlink(form));
    EXPECT_FALSE(std::filesystem::exists(victim));
    // The one box is the failure message, so the closing message of a successful run must not
    // appear as well.
    ASSERT_EQ(h.ui.boxes.size(), 1u);
    EXPECT_EQ(h.ui.boxes[0].text, "願書[ " + form + " ]を書き込めませんでした");
}

TEST(WriteGeneratedFile, AFailedWriteLeavesNoFile) {
    testing::TempDir dir;
    const std::string form = dir.File("ABC123G.TXT");
    // Whichever limit the fault is given, the folder must be empty afterwards: neither a partly
    // written form nor a temporary file may stay.
    for (std::size_t limit : {0, 5}) {
        EXPECT_EQ(WriteGeneratedFile(form, "【書類名】　特許願", SaveFault{limit}),
                  WriteOutcome::kFailed);
        EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << limit;
    }
    // An empty file may already stand at the form's name. A failed write must leave it there,
    // still empty.
    testing::WriteBytes(form, "");
    EXPECT_EQ(WriteGeneratedFile(form, "x", SaveFault{0}), WriteOutcome::kFailed);
    EXPECT_EQ(ReadBytes(form), "");
}

TEST(GenerateDocument, NameThatDoesNotFitIsAskedTwice) {
    ApplicationHarness h("ABC123M.TXT");
    std::filesystem::rename(h.folder.File("ABC123M.TXT"), h.folder.File("XYZ.TXT"));
    // The name in the state has to follow the rename. XYZ has no M at its end to replace, so the G
    // is added to the whole stem and the form becomes XYZG.TXT.
    h.state.run.fileNames = {"XYZ.TXT"};
    h.ui.answers = {true, false};  // Yes to the form's name, No to the reference number
    PresetGanAsk answers({}, h.ui);
    TaskContext context = h.Context();
    GenerateDocument(h.state, context, kGenerateApplication, answers, kLastHeiseiDay);
    const std::string form = SjisToUtf8(ReadBytes(h.folder.File("XYZG.TXT")));
    // With No to the second question the form is still written, but its reference number is only
    // the mark ／.
    EXPECT_NE(form.find("【整理番号】　　　　　／\r\n"), std::string::npos);
    EXPECT_EQ(h.ui.boxes.size(), 3u);  // two questions and the closing message

    // No at the first question ends it before any file is touched.
    ApplicationHarness refused("ABC123M.TXT");
    std::filesystem::rename(refused.folder.File("ABC123M.TXT"), refused.folder.File("XYZ.TXT"));
    refused.state.run.fileNames = {"XYZ.TXT"};
    // Every question is answered with No here, so the command stops at the first one and never
    // reaches the dialog.
    refused.ui.defaultAnswer = false;
    NoDialog dialog;
    TaskContext refusedContext = refused.Context();
    GenerateDocument(refused.state, refusedContext, kGenerateApplication, dialog, kLastHeiseiDay);
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(refused.folder.Path()),
                            std::filesystem::directory_iterator()),
              2);  // the specification and the data folder
}

// The specification fixture under another file name, generated with the defaults.
struct RenamedGeneration {
    // The steps depend on each other: the file is renamed, then both the state and the result are
    // pointed at the new name, and only then can the format check read it and the generation use
    // its summary. The harness member is declared last but is initialised before this body runs,
    // so the fixture is already there to rename.
    explicit RenamedGeneration(const std::string& specName) {
        std::filesystem::rename(h.folder.File("ABC123M.TXT"), h.folder.File(specName));
        h.state.run.fileNames = {specName};
        h.result.workFile = h.folder.File(specName);
        h.RunFormatCheck();
        PresetGanAsk answers({}, h.ui);
        TaskContext context = h.Context();
        GenerateDocument(h.state, context, kGenerateApplication, answers, kLastHeiseiDay);
    }
    // Returns the heading and its value without the line break, or an empty string when the form
    // has no such heading.
    std::string ReferenceLine() const {
        const std::string form = SjisToUtf8(ReadBytes(h.state.generation.generatedPath));
        const std::size_t at = form.find("【整理番号】");
        return at == std::string::npos ? "" : form.substr(at, form.find("\r\n", at) - at);
    }
    ApplicationHarness h{"ABC123M.TXT"};
};

TEST(GenerateDocument, ReferenceNumberIsTheWholeStem) {
    const std::string done = "を生成しましたが、内容を追加、編集する必要があります";
    struct Case {
        const char* spec;
        const char* form;
        const char* reference;
        const char* note;  // after the closing message, "" when the number fits
    };
    // The final M of the stem becomes G in the form's name and is left out of the number, which is
    // written in full width. P2026-0123 has 10 characters, over the limit of 8, so the closing
    // message gets a note; 傘の骨組み has 5 and gets none. Letters of the stem are put in upper case,
    // as -draft shows, while the extension stays as it was.
    const Case cases[] = {
        {"P2026-0123M.txt", "P2026-0123G.txt", "Ｐ２０２６－０１２３",
         "\n【整理番号】Ｐ２０２６－０１２３は１０文字あります。８文字以内に短くしてください"},
        {"-draftM.txt", "-DRAFTG.txt", "－ＤＲＡＦＴ", ""},
        {"傘の骨組みM.txt", "傘の骨組みG.txt", "傘の骨組み", ""},
    };
    for (const Case& c : cases) {
        RenamedGeneration g(c.spec);
        const std::string form = g.h.folder.File(c.form);
        EXPECT_EQ(g.h.state.generation.generatedPath, form) << c.spec;
        EXPECT_EQ(g.ReferenceLine(), std::string("【整理番号】　　　　　") + c.reference) << c.spec;
        ASSERT_EQ(g.h.ui.boxes.size(), 1u) << c.spec;
        EXPECT_EQ(g.h.ui.boxes[0].text, "願書[ " + form + "]\n" + done + c.note) << c.spec;
    }
}

TEST(GenerateDocument, TooLongReferenceNumberIsReportedByTheFormCheck) {
    RenamedGeneration g("P2026-0123M.txt");
    NoDialog dialog;
    TaskContext context = g.h.Context();
    // The constructor has already written the form, so this call checks it. The check reports the
    // length in half-width digits, unlike the closing message.
    GenerateDocument(g.h.state, context, kGenerateApplication, dialog, kLastHeiseiDay);
    EXPECT_NE(g.h.Listed().find("文字数が10もあります"), std::string::npos);
}

// The values the state holds after the dialog, for the text-only cases.
std::string FormLines(std::uint16_t docKind, int statement, int priority) {
    ProgramState state;
    FormatSummary specification;
    specification.docKind = docKind;
    specification.inventionTitle = Sj("題");
    specification.claimCount = 12;
    // The order here differs from the parameters: priority stands before statement. No file or
    // dialog is involved, only the values the text is built from.
    state.generation.ganAskChoice = {0, priority, statement};
    ApplicationFormInputs inputs;
    inputs.referenceNumber = Sj("Ｒ");
    inputs.submissionDate = Date{year{1998}, month{10}, day{6}};
    return SjisToUtf8(ApplicationFormText(state, specification, inputs));
}

TEST(ApplicationFormText, StatementsPriorityAndDocumentList) {
    // Statement 3 on a patent brings both the statement line and the three foreign-language
    // documents in the list. The date 1998 becomes Heisei 10, and numbers are written in full
    // width.
    const std::string foreign = FormLines(0, 3, 0);
    EXPECT_NE(
        foreign.find("【特記事項】　　　　　特許法第３６条の２第１項の規定による特許出願\r\n"),
        std::string::npos);
    EXPECT_NE(foreign.find("【提出日】　　　　　　平成１０年１０月６日\r\n"), std::string::npos);
    EXPECT_NE(foreign.find("【請求項の数】　　　　１２\r\n"), std::string::npos);
    EXPECT_NE(foreign.find("　　【物件名】　　　　外国語明細書　　　１\r\n"
                           "　　【物件名】　　　　外国語図面　　　　１\r\n"
                           "　　【物件名】　　　　外国語要約書　　　１\r\n"),
              std::string::npos);
    EXPECT_EQ(foreign.find("【原出願の表示】"), std::string::npos);
    // The empty applicant block stands before the list; the last line is empty.
    EXPECT_NE(foreign.find("【特許出願人】\r\n　　【識別番号】　　　\r\n"), std::string::npos);
    // Seven bytes are the last digit and two line breaks: １ takes 3 bytes in UTF-8 and each \r\n
    // takes 2.
    EXPECT_EQ(foreign.substr(foreign.size() - 7), "１\r\n\r\n");

    // The same statement number gives no statement line for a utility model, so the number has to
    // be read together with the document kind.
    const std::string utility = FormLines(kDocUtilityModel, 3, 1);
    EXPECT_EQ(utility.find("【特記事項】"), std::string::npos);
    EXPECT_NE(utility.find("【パリ条約による優先権等の主張】\r\n　　【国名】　　　　　\r\n"
                           "　　【出願日】　　　　\r\n　　【出願番号】　　　\r\n"),
              std::string::npos);
    // Statement 5 on a utility model adds two parts in different places: the statement line
    // directly before the submission date, and the block for the original application directly
    // before the classification.
    const std::string changed = FormLines(kDocUtilityModel, 5, 0);
    EXPECT_NE(changed.find(
                  "【特記事項】　　　　　実用新案法第１０条第１項の規定による実用新案登録出願\r\n"
                  "【提出日】"),
              std::string::npos);
    EXPECT_NE(changed.find("【原出願の表示】\r\n　　【出願番号】　　　\r\n"
                           "　　【出願日又は手続補正書提出日】　\r\n【国際特許分類】"),
              std::string::npos);
}

TEST(SelectPartyRecords, CodesSelectInFileOrder) {
    std::vector<PartyRecord> records(3);
    for (int i = 0; i < 3; ++i) records[i].fields[kFieldId] = std::to_string(i + 1);
    // Codes are compared whole, so 11 does not select record 1. Empty parts between commas are
    // skipped, and the result keeps the order of the records: 3,1 gives 1 and then 3.
    const std::pair<const char*, const char*> cases[] = {
        {"2", "2"}, {"3,1", "13"}, {"9", ""}, {"", ""}, {"11", ""}, {"1,,3", "13"},
    };
    for (const auto& [codes, expected] : cases) {
        std::string ids;
        for (const PartyRecord& r : SelectPartyRecords(records, codes)) ids += r.fields[kFieldId];
        EXPECT_EQ(ids, expected) << codes;
    }
    // 40,000 records, every one ticked.
    std::vector<PartyRecord> many(40000);
    std::string all = ",";
    for (std::size_t i = 0; i < many.size(); ++i) all += std::to_string(i + 1) + ",";
    EXPECT_EQ(SelectPartyRecords(many, all).size(), many.size());
}

}  // namespace
}  // namespace kiran
