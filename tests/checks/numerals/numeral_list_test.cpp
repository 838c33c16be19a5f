/*
 * Checks how the list of numerals and names is read, first line by line through NumeralListReader,
 * then from whole documents through ReadNumeralList. The document tests write a Shift_JIS file
 * into a temporary directory, open it with a LineReader and pass that reader on together with a
 * NumeralWords. Results go through Shown, which turns them back into UTF-8 text that can be
 * compared and read in a failure.
 */
#include "checks/numerals/numeral_list.h"

#include <gtest/gtest.h>

#include "checks/numerals/numeral_words.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/line_reader.h"
#include "support/sjis_files.h"

namespace kiran::testing {
namespace {

// "numeral name" per entry, UTF-8, for readable expectations.
std::vector<std::string> Shown(const std::vector<NumeralEntry>& entries) {
    std::vector<std::string> out;
    for (const NumeralEntry& entry : entries) {
        out.push_back(SjisToUtf8(entry.numeral) + " " + SjisToUtf8(entry.name));
    }
    return out;
}

// One reader takes all the lines, because a group left open at the end of a line gets its name
// from the next one.
std::vector<std::string> ReadEntryLines(const std::vector<std::string>& utf8Lines) {
    NumeralListReader reader;
    for (const std::string& line : utf8Lines) reader.ReadEntryLine(Sj(line));
    return Shown(reader.Entries());
}

TEST(NumeralListReader, ReadsEntriesGroupsAndNames) {
    // 板 takes three bytes in UTF-8, so substr(0, 40 * 3) below is exactly 40 characters, which is
    // still kept whole. With 41 the entry stays but its name is empty, shown as "１０ ".
    std::string name41;
    for (int i = 0; i < 41; ++i) name41 += "板";
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {{"１０　基板", "２０、２１　ローラ"}, {"１０ 基板", "２０ ローラ", "２１ ローラ"}},
        {{"１０　基板、２０　ローラ"}, {"１０ 基板", "２０ ローラ"}},
        {{"１０，１１，１２　ねじ"}, {"１０ ねじ", "１１ ねじ", "１２ ねじ"}},
        {{"１０、　１１, 12　ねじ"}, {"１０ ねじ", "１１ ねじ", "12 ねじ"}},
        // A group may go on to the next line.
        {{"１０、", "１１　ねじ"}, {"１０ ねじ", "１１ ねじ"}},
        {{"１０　基板（上側）"}, {"１０ 基板"}},
        {{"１０　基板　(a)"}, {"１０ 基板"}},
        {{"１０　基板（上側）(a)"}, {"１０ 基板（上側）"}},
        {{"１０ａ’　基板；２０－１　ローラ"}, {"１０ａ’ 基板", "２０－１ ローラ"}},
        {{"10 base, 20 roller"}, {"10 base", "20 roller"}},
        // A numeral with nothing after it on its line is lost.
        {{"１０"}, {}},
        // A numeral that does not start with a digit is dropped.
        {{"ａ　板", "Ａ１　台"}, {}},
        // ... also inside a group, and the group's name goes to no later entry.
        {{"Ａ、Ｂ　矢印", "２０　ローラ"}, {"２０ ローラ"}},
        {{"１０、Ａ　基板", "２０　ローラ"}, {"１０ 基板", "２０ ローラ"}},
        {{"Ａ、１０　基板"}, {"１０ 基板"}},
        {{"１０　" + name41}, {"１０ "}},
        {{"１０　" + name41.substr(0, 40 * 3)}, {"１０ " + name41.substr(0, 40 * 3)}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadEntryLines(c.lines), c.entries) << c.lines[0];
}

TEST(ReadNumeralList, ReadsTheSectionToTheNextTagLine) {
    TempDir dir;
    const std::string path = dir.File("doc.txt");
    // ３０ stands before the heading and ４０ after the next tag line, so neither may appear. １０
    // stands on the heading line itself and must still be read.
    WriteSjisLines(path, {"【書類名】明細書", "　３０　板", "【符号の説明】１０　基板",
                          "２０　ローラ", "【図１】", "４０　ねじ"});
    LineReader reader;
    ASSERT_TRUE(reader.Open(path));
    const NumeralWords words;
    const NumeralList list = ReadNumeralList(reader, words);
    EXPECT_TRUE(list.found);
    EXPECT_EQ(Shown(list.entries), (std::vector<std::string>{"１０ 基板", "２０ ローラ"}));
}

TEST(ReadNumeralList, ReadsAListOfMoreThan300EntriesWhole) {
    TempDir dir;
    const std::string path = dir.File("doc.txt");
    std::vector<std::string> lines = {"【書類名】明細書", "【符号の説明】"};
    // Numerals go up in tens while names count in ones, so index 300 holds ３０１０ with 部品301, the
    // first entry past 300.
    for (int i = 1; i <= 450; ++i) {
        lines.push_back(SjisToUtf8(sjis::WideNumText(i * 10)) + "　部品" + std::to_string(i));
    }
    WriteSjisLines(path, lines);
    LineReader reader;
    ASSERT_TRUE(reader.Open(path));
    const NumeralWords words;
    const NumeralList list = ReadNumeralList(reader, words);
    // This must stop the test on a short list, since the checks below index entries 300 and 449
    // directly.
    ASSERT_EQ(list.entries.size(), 450u);
    EXPECT_EQ(Shown({list.entries[300]}), (std::vector<std::string>{"３０１０ 部品301"}));
    EXPECT_EQ(Shown({list.entries[449]}), (std::vector<std::string>{"４５００ 部品450"}));
}

}  // namespace
}  // namespace kiran::testing
