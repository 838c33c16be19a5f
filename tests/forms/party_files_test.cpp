#include "forms/party_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/unicode.h"
#include "forms/gan_ask_model.h"
#include "forms/party_table.h"
#include "support/recording_ui.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The records of a file written from UTF-8 lines, each field back in UTF-8.
std::vector<std::array<std::string, kPartyFieldCount>> ReadUtf8(const std::string& path) {
    std::vector<std::array<std::string, kPartyFieldCount>> out;
    for (const PartyRecord& record : ReadPartyFile(path)) {
        auto& fields = out.emplace_back();
        for (int f = 0; f < kPartyFieldCount; ++f) fields[f] = SjisToUtf8(record.fields[f]);
    }
    return out;
}

TEST(PartyFiles, ReadsTheShapesAHandEditedFileTakes) {
    TempDir dir;
    const std::string path = dir.File("kiran-g.txt");
    WriteBytes(path, Utf8ToSjis("00005\t1\tID5\t100\tA\tN\tT\tTAIL\textra\r\n"
                                "\r\n"
                                "   \r\n"
                                "00003\t0\tID3\r\n"
                                "  1 \r\n"  // no TAB: the whole line is the flag
                                "x\t1\t\t\t\t\t\t\r\n"
                                "00009\t1"));  // last line without line end
    const auto records = ReadUtf8(path);
    ASSERT_EQ(records.size(), 5u);
    // Column 1 is ignored; text after the eighth column too.
    EXPECT_EQ(records[0], (std::array<std::string, 7>{"1", "ID5", "100", "A", "N", "T", "TAIL"}));
    // Blank lines are no records, so the next record has code 2.
    EXPECT_EQ(records[1], (std::array<std::string, 7>{"0", "ID3", "", "", "", "", ""}));
    EXPECT_EQ(records[2], (std::array<std::string, 7>{"1", "", "", "", "", "", ""}));
    EXPECT_EQ(records[3][0], "1");
    EXPECT_EQ(records[4][0], "1");

    // The proposal of the dialog needs a TAB after the flag; the window's tick does not.
    const auto raw = ReadPartyFile(path);
    EXPECT_TRUE(raw[0].ProposedByDefault());
    EXPECT_FALSE(raw[2].ProposedByDefault());
    EXPECT_TRUE(raw[2].DefaultTicked());
    EXPECT_TRUE(raw[3].ProposedByDefault());
    EXPECT_FALSE(raw[4].ProposedByDefault());
}

// A missing party file is made empty where it is named, never through a link.
TEST(PartyFiles, MissingFileIsMadeButNeverThroughALink) {
    TempDir dir;
    TempDir outside;
    EXPECT_TRUE(ReadPartyFile(dir.File("kiran-g.txt")).empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.File("kiran-g.txt")));
    std::filesystem::create_symlink(outside.File("planted"), dir.File("kiran-b.txt"));
    EXPECT_TRUE(ReadPartyFile(dir.File("kiran-b.txt")).empty());
    EXPECT_FALSE(std::filesystem::exists(outside.File("planted")));
}

TEST(PartyFiles, SecondSaveWritesTheFirstAgain) {
    // Found by fuzzing: a last field ending in a blank. The first save writes
    // it, the next read trims it with the line; the record count stays and
    // the second save is final.
    TempDir dir;
    const std::string path = dir.File("kiran-g.txt");
    WriteBytes(path, ReadBytes(testing::FixturePath("fuzz/party_file/trailing_blank.txt")));
    const auto first = ReadPartyFile(path);
    ASSERT_TRUE(WritePartyFile(path, first));
    const std::string saved = ReadBytes(path);
    const auto second = ReadPartyFile(path);
    EXPECT_EQ(second.size(), first.size());
    ASSERT_TRUE(WritePartyFile(path, second));
    EXPECT_TRUE(ReadBytes(path) == PartyFileText(ReadPartyFile(path)));
    EXPECT_TRUE(PartyFileText(ReadPartyFile(path)) == PartyFileText(second));
    EXPECT_NE(saved.find("\t0 \r\n"), std::string::npos);
    EXPECT_NE(ReadBytes(path).find("\t0\r\n"), std::string::npos);
}

// A damaged or hand-mangled file: the readable records are kept, and a save
// writes every one of them whole, so the next read and save change nothing.
TEST(PartyFiles, DamagedFileIsReadAsFarAsPossibleAndRewrittenWhole) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t records;
        std::string firstName;  // kFieldName of the first record
    };
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919) % 256));
    const std::string longName(1024 * 1024, 'n');
    const Case cases[] = {
        {"binary garbage after a record", "00001\t1\tID\t1\tA\tkept\r\n" + garbage, 0, "kept"},
        {"a 1 MB line", "00001\t0\tID\t1\tA\t" + longName + "\tT\r\n00002\t1\tB\r\n", 2, longName},
        {"CR-only line ends", "00001\t1\tID\t1\tA\tone\r00002\t0\tID\t2\tB\ttwo\r", 2, "one"},
        {"missing columns and a cut last line", "00001\t1\tID\t1\tA\tname\r\n00002\t0\tI", 2,
         "name"},
        {"a trailing blank after the last field", "00001\t1\tID\t1\tA\tname \r\n   \r\n", 1,
         "name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("kiran-g.txt");
        WriteBytes(path, c.text);
        const auto first = ReadPartyFile(path);
        if (c.records > 0) {
            EXPECT_EQ(first.size(), c.records);
        }
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first[0].fields[kFieldName] == c.firstName)
            << first[0].fields[kFieldName].size();
        ASSERT_TRUE(WritePartyFile(path, first));
        const std::string saved = ReadBytes(path);
        EXPECT_TRUE(saved == PartyFileText(first));
        EXPECT_EQ(saved.substr(saved.size() - 2), "\r\n");
        const auto second = ReadPartyFile(path);
        EXPECT_EQ(second.size(), first.size());
        ASSERT_TRUE(WritePartyFile(path, second));
        EXPECT_TRUE(ReadBytes(path) == saved);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

TEST(PartyFiles, MissingFileIsCreatedEmpty) {
    TempDir dir;
    const std::string path = dir.File("kiran-b.txt");
    EXPECT_TRUE(ReadPartyFile(path).empty());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(PartyFilePath(dir.Path(), kApplicants), dir.File("kiran-g.txt"));
}

TEST(PartyFiles, WritesWithoutBlankLinesAndRenumbered) {
    TempDir dir;
    const std::string path = dir.File("kiran-g.txt");
    WriteBytes(path, "00007\t1\ta\r\n\r\n00002\t0\tb\r\n");
    ASSERT_TRUE(WritePartyFile(path, ReadPartyFile(path)));
    EXPECT_EQ(ReadBytes(path), "00001\t1\ta\t\t\t\t\t\r\n00002\t0\tb\t\t\t\t\t\r\n");
}

TEST(PartyFiles, LineBreaksAreEncodedUpToElevenAndBack) {
    const std::string threeLines = Utf8ToSjis("大阪府\r\n梅田ビル\r\n１０階");
    EXPECT_EQ(CrRemove(threeLines), Utf8ToSjis("大阪府\\\\梅田ビル\\\\１０階"));
    EXPECT_EQ(CrRestore(CrRemove(threeLines)), threeLines);
    // A lone LF (as text boxes give) is a line break too and never reaches the file raw.
    EXPECT_EQ(CrRemove("a\nb\rc"), "a\\\\b\\\\c");
    // 0x5C as the trail byte of 表 is not half of a pair.
    const std::string hyo = Utf8ToSjis("表");
    EXPECT_EQ(CrRestore(hyo + "\\\\x"), hyo + "\r\nx");

    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "x\r\n";
    EXPECT_EQ(LineBreakCount(twelve), 12);
    const std::string encoded = CrRemove(twelve);
    EXPECT_EQ(encoded.substr(encoded.size() - 5), "\\\\x\r\n");  // the twelfth stays
    EXPECT_FALSE(PartyFieldProblem(twelve).empty());
    EXPECT_TRUE(PartyFieldProblem(twelve.substr(3)).empty());
    EXPECT_FALSE(PartyFieldProblem("a\tb").empty());
}

TEST(PartyFiles, FieldTheFormatCannotHoldLeavesTheFileUnchanged) {
    TempDir dir;
    const std::string path = dir.File("kiran-g.txt");
    WriteBytes(path, "00001\t1\told\r\n");
    std::vector<PartyRecord> records(1);
    records[0].fields[kFieldAddress] = std::string(12, '\n');
    EXPECT_FALSE(WritePartyFile(path, records));
    EXPECT_EQ(ReadBytes(path), "00001\t1\told\r\n");
}

TEST(PartyFiles, OnlyFieldsThatComeBackAsTheyWereAreStored) {
    struct Case {
        std::string field;
        bool storable;
    };
    const std::vector<Case> cases = {
        {"a\r\nb", true},
        {"a\nb\rc", true},          // lone breaks come back as CR LF
        {"\\a", true},              // one yen sign anywhere but before a break
        {"a\r\n\\b", true},         // after a break
        {"a\\\r\nb", false},        // before a break it would move behind it
        {"a\\\\b", false},          // two in a row would come back as a break
        {Sj("ソ") + "\r\n", true},  // 0x5C as the trail byte of ソ is no yen sign
        {"a\tb", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PartyFieldProblem(c.field).empty(), c.storable) << c.field;
        if (!c.storable) continue;
        TempDir dir;
        std::vector<PartyRecord> records(1);
        records[0].fields[kFieldTail] = c.field;
        ASSERT_TRUE(WritePartyFile(dir.File("kiran-g.txt"), records));
        std::string expected;
        for (std::size_t i = 0; i < c.field.size(); ++i) {
            if (c.field[i] == '\r' || c.field[i] == '\n') {
                expected += "\r\n";
                if (c.field[i] == '\r' && i + 1 < c.field.size() && c.field[i + 1] == '\n') ++i;
            } else {
                expected += c.field[i];
            }
        }
        EXPECT_EQ(ReadPartyFile(dir.File("kiran-g.txt"))[0].fields[kFieldTail], expected);
    }
}

TEST(PartyFiles, FailedWriteLeavesTheFileUnchanged) {
    TempDir dir;
    const std::string path = dir.File("kiran-g.txt");
    WriteBytes(path, "00001\t1\told\r\n");
    const auto records = ReadPartyFile(path);
    for (std::size_t limit : {0, 1, 17}) {
        // The disk fills up after `limit` bytes of the new text.
        EXPECT_FALSE(WritePartyFile(path, records, SaveFault{limit})) << limit;
        EXPECT_EQ(ReadBytes(path), "00001\t1\told\r\n") << limit;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

class PartyTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteBytes(dir.File("kiran-g.txt"), "00001\t1\tG1\r\n00002\t0\tG2\r\n");
        WriteBytes(dir.File("kiran-b.txt"), "00001\t0\tB1\r\n");
        table.Load(dir.Path());
    }
    PartyTable::View& view() { return table.view(); }

    TempDir dir;
    testing::RecordingUi ui;
    PartyTable table{ui};
};

TEST_F(PartyTableTest, OpensOnTheNewApplicantRecord) {
    EXPECT_EQ(table.NinKind(), kApplicants);
    EXPECT_EQ(table.NinNo(), 3);
    EXPECT_EQ(view().codeBoxes[kApplicants], "3");
    EXPECT_FALSE(view().codeBoxGrey[kApplicants]);
    EXPECT_TRUE(view().codeBoxGrey[kAttorneys]);
    EXPECT_TRUE(view().boxes[0].empty());
}

TEST_F(PartyTableTest, ForwardStopsAtTheNewRecordAndEmptyMovesAddNothing) {
    EXPECT_EQ(table.MoveBack(kApplicants), PartyTable::Move::kMoved);
    EXPECT_EQ(table.NinNo(), 2);
    EXPECT_EQ(view().boxes[0], "G2");
    EXPECT_EQ(table.MoveForward(kApplicants), PartyTable::Move::kMoved);
    EXPECT_EQ(table.NinNo(), 3);
    EXPECT_EQ(table.MoveForward(kApplicants), PartyTable::Move::kBeep);
    EXPECT_EQ(table.NinCount(kApplicants), 2);
    // Typing into the new record and moving on appends it.
    view().boxes[kFieldName - 1] = "NEW";
    EXPECT_EQ(table.MoveBack(kApplicants), PartyTable::Move::kMoved);
    EXPECT_EQ(table.NinCount(kApplicants), 3);
    EXPECT_EQ(table.NinTable(kApplicants, 3, kFieldName), "NEW");
    EXPECT_EQ(table.NinTable(kApplicants, 3, kFieldDefault), "0");
    // Back from record 1 beeps.
    EXPECT_EQ(table.MoveBack(kApplicants), PartyTable::Move::kMoved);
    EXPECT_EQ(table.NinNo(), 1);
    EXPECT_EQ(table.MoveBack(kApplicants), PartyTable::Move::kBeep);
}

TEST_F(PartyTableTest, EmptyingARecordKeepsItsValues) {
    table.MoveBack(kApplicants);
    table.MoveBack(kApplicants);
    ASSERT_EQ(table.NinNo(), 1);
    ASSERT_TRUE(view().defaultTicked);
    for (auto& box : view().boxes) box.clear();
    view().defaultTicked = false;
    table.MoveForward(kApplicants);
    EXPECT_EQ(table.NinTable(kApplicants, 1, kFieldId), "G1");
    EXPECT_EQ(table.NinTable(kApplicants, 1, kFieldDefault), "1");
}

TEST_F(PartyTableTest, SwitchingKindsAndTypedNumbers) {
    EXPECT_EQ(table.MoveForward(kAttorneys), PartyTable::Move::kMoved);
    EXPECT_EQ(table.NinKind(), kAttorneys);
    EXPECT_EQ(table.NinNo(), 2);
    EXPECT_EQ(view().codeBoxes[kApplicants], "3");
    EXPECT_TRUE(view().codeBoxGrey[kApplicants]);
    view().codeBoxes[kAttorneys] = "1";
    EXPECT_EQ(table.GoToTyped(kAttorneys), PartyTable::Move::kMoved);
    EXPECT_EQ(view().boxes[0], "B1");
    for (const char* typed : {"0", "3", "x"}) {
        view().codeBoxes[kAttorneys] = typed;
        EXPECT_EQ(table.GoToTyped(kAttorneys), PartyTable::Move::kBeep) << typed;
        EXPECT_EQ(view().codeBoxes[kAttorneys], "1");
    }
    // Tail texts are for applicants only.
    view().boxes[kFieldTail - 1] = "T";
    EXPECT_TRUE(table.TailChanged());
    EXPECT_TRUE(view().boxes[kFieldTail - 1].empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "末尾(E)は、出願人に対してのみ指定します");
}

TEST_F(PartyTableTest, ThreeLineAddressRoundTripsThroughTheFile) {
    view().boxes[kFieldAddress - 1] = Utf8ToSjis("大阪府\r\n梅田ビル\r\n１０階");
    view().defaultTicked = true;
    ASSERT_TRUE(table.Save(dir.Path()));
    EXPECT_EQ(SjisToUtf8(ReadBytes(dir.File("kiran-g.txt"))),
              "00001\t1\tG1\t\t\t\t\t\r\n00002\t0\tG2\t\t\t\t\t\r\n"
              "00003\t1\t\t\t大阪府\\\\梅田ビル\\\\１０階\t\t\t\r\n");
    PartyTable again(ui);
    again.Load(dir.Path());
    again.MoveBack(kApplicants);
    EXPECT_EQ(again.view().boxes[kFieldAddress - 1], Utf8ToSjis("大阪府\r\n梅田ビル\r\n１０階"));
    EXPECT_TRUE(again.view().defaultTicked);
}

TEST_F(PartyTableTest, TooManyLineBreaksAreRefusedWholly) {
    view().boxes[kFieldId - 1] = "ID";
    view().boxes[kFieldAddress - 1] = std::string(12, '\n');
    EXPECT_EQ(table.MoveBack(kApplicants), PartyTable::Move::kRefused);
    EXPECT_EQ(table.NinCount(kApplicants), 2);  // nothing of the record was stored
    EXPECT_EQ(table.NinNo(), 3);                // and the record stays shown for correction
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "環境設定");
    EXPECT_EQ(ui.boxes[0].text, "【住所又は居所】：改行は１１個までです（１２個あります）");
    const std::string before = ReadBytes(dir.File("kiran-g.txt"));
    EXPECT_FALSE(table.Save(dir.Path()));
    EXPECT_EQ(ReadBytes(dir.File("kiran-g.txt")), before);
}

TEST(PartyDefaults, SeveralDefaultsInBothFilesAreProposed) {
    TempDir dir;
    WriteBytes(dir.File("kiran-g.txt"), "00001\t1\ta\r\n\r\n00002\t0\tb\r\n00003\t1\tc\r\n");
    WriteBytes(dir.File("kiran-b.txt"), "00001\t1\ta\r\n00002\t1\tb\r\n");
    ProgramState state;
    state.dataFolder = dir.Path();
    const GanAskModel model(
        state, FormatSummary{},
        Date{std::chrono::year{2024}, std::chrono::month{5}, std::chrono::day{1}});
    EXPECT_EQ(model.codes[kApplicants], "1,3");
    EXPECT_EQ(model.codes[kAttorneys], "1,2");
    EXPECT_EQ(SjisToUtf8(model.countLabels[kApplicants]), "(3ﾃﾞｰﾀ中)");
    EXPECT_EQ(SjisToUtf8(model.countLabels[kAttorneys]), "(2ﾃﾞｰﾀ中)");
}

}  // namespace
}  // namespace kiran
