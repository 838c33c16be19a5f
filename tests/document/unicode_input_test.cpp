/*
 * Checks how Unicode documents become Shift-JIS working texts and find their way back.
 * DetectUnicodeForm picks the form, WriteUnicodeWorkingText converts and fills a UnicodeSource
 * with the line-end style, the replaced characters and the invalid bytes, and WriteLikeSource
 * needs that same object to restore the document's form. WorkingTextOf and InSourceForm wrap the
 * two directions over string streams with a selectable chunk size, since the result must not
 * depend on where a chunk ends. The UnicodeConversion tests then go through ConvertInput with
 * files on disk.
 */
#include "document/unicode_input.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/unicode.h"
#include "document/input_conversion.h"
#include "support/recording_ui.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

const std::string kUtf8Mark = "\xEF\xBB\xBF";

// Builds UTF-16 test data, mark included, without using the code under test. The input has to be
// valid UTF-8, as sequences are not checked. An empty text gives the two mark bytes alone.
std::string Utf16(const std::string& utf8, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    const std::u32string codes = [&] {
        std::u32string text;
        for (std::size_t at = 0; at < utf8.size();) {
            const auto lead = static_cast<unsigned char>(utf8[at]);
            const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            // Keeps the payload bits of the lead byte. For 【, E3 80 90, the length is 3 and the
            // mask 0x7F >> 3 = 0x0F leaves 3; the two following bytes add six bits each and give
            // 0x3010.
            char32_t code = length == 1 ? lead : lead & (0x7F >> length);
            // The mask also removes the sign extension that a negative char brings along.
            for (int i = 1; i < length; ++i) code = (code << 6) | (utf8[at + i] & 0x3F);
            text.push_back(code);
            at += length;
        }
        return text;
    }();
    // Appends one 16-bit unit in the chosen byte order: 0x3010 becomes 30 10 or 10 30.
    const auto unit = [&](char16_t u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        out += bigEndian ? std::string{high, low} : std::string{low, high};
    };
    for (const char32_t code : codes) {
        if (code < 0x10000) {
            unit(static_cast<char16_t>(code));
        } else {
            // Codes above 0xFFFF take a surrogate pair. For U+20BB7 the rest is 0x10BB7: its upper
            // bits 0x42 give D842, its lower ten bits 0x3B7 give DFB7.
            unit(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            unit(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

// A mark alone does not decide: the binary case has one but goes on with NUL units and stays
// kNone. The sjis setting overrules even a real mark. The utf-8 setting settles bytes that are
// valid both ways, yet gives way to a UTF-16 mark. Pure ASCII counts as no Unicode form, since it
// reads the same without conversion.
TEST(UnicodeInput, RecognisesTheFormByMarkOrByContent) {
    const std::string japanese = "【書類名】明細書\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        InputEncoding setting;
        UnicodeForm form;
    };
    const Case cases[] = {
        {"Shift-JIS", Sj(japanese), InputEncoding::kAuto, UnicodeForm::kNone},
        {"UTF-8", japanese, InputEncoding::kAuto, UnicodeForm::kUtf8},
        {"UTF-8 with mark", kUtf8Mark + japanese, InputEncoding::kAuto, UnicodeForm::kUtf8Bom},
        {"UTF-16 LE", Utf16(japanese, false), InputEncoding::kAuto, UnicodeForm::kUtf16Le},
        {"UTF-16 BE", Utf16(japanese, true), InputEncoding::kAuto, UnicodeForm::kUtf16Be},
        {"UTF-16 mark on binary data", std::string("\xFF\xFE\x41\0\0\0", 6), InputEncoding::kAuto,
         UnicodeForm::kNone},
        {"ASCII reads alike", "abc\r\n", InputEncoding::kAuto, UnicodeForm::kNone},
        // é in UTF-8 is also two half-width katakana in Windows-31J: it stays Windows-31J.
        {"valid in both", "\xC3\xA9", InputEncoding::kAuto, UnicodeForm::kNone},
        {"sjis setting", japanese, InputEncoding::kSjis, UnicodeForm::kNone},
        {"sjis setting, mark", kUtf8Mark + japanese, InputEncoding::kSjis, UnicodeForm::kNone},
        {"utf-8 setting", "\xC3\xA9", InputEncoding::kUtf8, UnicodeForm::kUtf8},
        {"utf-8 setting, UTF-16 mark", Utf16(japanese, false), InputEncoding::kUtf8,
         UnicodeForm::kUtf16Le},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DetectUnicodeForm(c.bytes, c.setting), c.form);
    }
    // Only the head of a long document is looked at: a character cut at its end is no fault.
    const std::string cut = japanese.substr(0, japanese.size() - 4);
    // The last argument says whether the bytes are the whole document. The same stray lead byte is
    // excused at the end of a head but makes a complete document invalid UTF-8.
    EXPECT_EQ(DetectUnicodeForm(cut, InputEncoding::kAuto, false), UnicodeForm::kUtf8);
    EXPECT_EQ(DetectUnicodeForm(cut, InputEncoding::kAuto, true), UnicodeForm::kNone);
}

// The working text of `bytes`, converted `chunkBytes` at a time.
std::string WorkingTextOf(const std::string& bytes, UnicodeForm form, UnicodeSource& source,
                          std::size_t chunkBytes = kUnicodeChunkBytes) {
    std::istringstream in(bytes);
    std::ostringstream out;
    EXPECT_TRUE(WriteUnicodeWorkingText(in, form, out, source, chunkBytes));
    return out.str();
}

// The working text `sjis` in the document's form, written back `chunkBytes` at a time.
std::string InSourceForm(const std::string& sjis, const UnicodeSource& source,
                         std::size_t chunkBytes = kUnicodeChunkBytes) {
    // The source must be the one filled while this document was converted; without it a replaced
    // character could not be told from a real 〓.
    std::istringstream in(sjis);
    std::string out;
    EXPECT_TRUE(WriteLikeSource(
        in, source,
        [&out](std::string_view bytes) {
            // Returning true asks for the next piece; false would end the writing.
            out.append(bytes);
            return true;
        },
        chunkBytes));
    return out;
}

// 𠮷 has no Windows-31J code; 〜 (U+301C) and − (U+2212) map by the code
// page's fallbacks onto codes that read back as U+FF5E and U+FF0D; 〓 is one.
const std::string kMixed = "【書類名】明細書\n　本文𠮷〜−〓と𠮷と〓。\n😀\n";

// 𠮷 and 😀 become 〓, while 〜 and − are not listed, because they do have a code even though it reads
// back as another character. The document's own 〓 looks just like a replacement in the working
// text, so the difference survives in the source alone. Line ends turn into CR LF, and crlf
// remembers that the document had LF.
TEST(UnicodeInput, WorkingTextReplacesAndListsTheMissingCharacters) {
    UnicodeSource source;
    const std::string work = WorkingTextOf(kMixed, UnicodeForm::kUtf8, source);
    EXPECT_EQ(SjisToUtf8(work), "【書類名】明細書\r\n　本文〓～－〓と〓と〓。\r\n〓\r\n");
    EXPECT_FALSE(source.crlf);
    ASSERT_EQ(source.unconvertible.size(), 2u);  // each character once
    EXPECT_EQ(source.unconvertible[0].utf8, "𠮷");
    EXPECT_EQ(source.unconvertible[0].code, U'\U00020BB7');
    // 𠮷 occurs twice on this line, and the entry keeps the place of its first occurrence.
    EXPECT_EQ(source.unconvertible[0].layoutLine, 2);
    EXPECT_EQ(source.unconvertible[1].code, U'\U0001F600');
    EXPECT_EQ(source.unconvertible[1].layoutLine, 3);
    EXPECT_EQ(CodePointName(source.unconvertible[0].code), "U+20BB7");
    EXPECT_EQ(CodePointName(0x3000), "U+3000");
}

// Bytes that are no character of the form are counted where they stand and
// become 〓, whatever the chunk size; they are not taken for a U+FFFD of the
// document, which is a character like any other.
TEST(UnicodeInput, BytesThatAreNoCharacterAreToldApart) {
    struct Case {
        const char* name;
        UnicodeForm form;
        std::string bytes;
        std::size_t invalid;
        std::int32_t line;
    };
    // The explicit lengths here and below are needed where a literal contains NUL bytes, at which
    // a plain conversion to std::string would stop.
    const std::string le = std::string("\xFF\xFE", 2);
    const Case cases[] = {
        {"broken UTF-8 after a mark", UnicodeForm::kUtf8Bom, "\xEF\xBB\xBF一\n二\xFF\xFE三\n", 2,
         2},
        {"lone surrogate", UnicodeForm::kUtf16Le,
         le + std::string("\x00\x4E\n\x00\x00\xD8\x41\x00", 8), 1, 2},
        {"odd last byte", UnicodeForm::kUtf16Le, le + std::string("\x41\x00\x42", 3), 1, 1},
        {"a real U+FFFD", UnicodeForm::kUtf8, "一\n\xEF\xBF\xBD\n", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Chunks of one byte split each unit and sequence, and three bytes never fit UTF-16 units
        // evenly.
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, kUnicodeChunkBytes}) {
            UnicodeSource source;
            const std::string work = WorkingTextOf(c.bytes, c.form, source, chunk);
            EXPECT_EQ(source.invalidCount, c.invalid);
            EXPECT_EQ(source.firstInvalidLine, c.line);
            const bool fffdListed =
                !source.unconvertible.empty() && source.unconvertible[0].code == 0xFFFD;
            // U+FFFD may be listed just for the document that contains it. For the broken ones an
            // entry would mean that a decoding error had been recorded as a character.
            EXPECT_EQ(fffdListed, c.invalid == 0);
            EXPECT_NE(SjisToUtf8(work).find("〓"), std::string::npos);
        }
    }
}

TEST(UnicodeInput, PositionIsTheLayoutLineOfTheCharacter) {
    // 40 full-width characters are 80 bytes: the character after them is on the second layout line.
    std::string line;
    for (int i = 0; i < 40; ++i) line += "あ";
    UnicodeSource source;
    WorkingTextOf("一\n" + line + "𠮷\n", UnicodeForm::kUtf8, source);
    ASSERT_EQ(source.unconvertible.size(), 1u);
    // The character stands on the document's second line, but the forty before it fill a layout
    // line of their own, so the position reported is 3.
    EXPECT_EQ(source.unconvertible[0].layoutLine, 3);
}

TEST(UnicodeInput, EveryFormComesBackByteForByte) {
    // Holds both 〜 and ～, which share one code in the working text and must still come back as
    // themselves. The last line has no line end and must not gain one.
    const std::string crlf = "【書類名】明細書\r\n本文𠮷〜−〓と～。\r\n最後の行";
    const std::pair<UnicodeForm, std::string> cases[] = {
        {UnicodeForm::kUtf8, kMixed},
        {UnicodeForm::kUtf8, crlf},
        {UnicodeForm::kUtf8Bom, kUtf8Mark + kMixed},
        {UnicodeForm::kUtf16Le, Utf16(crlf, false)},
        {UnicodeForm::kUtf16Be, Utf16(kMixed, true)},
    };
    for (const auto& [form, bytes] : cases) {
        SCOPED_TRACE(static_cast<int>(form));
        UnicodeSource source;
        const std::string work = WorkingTextOf(bytes, form, source);
        // Exact equality also covers the mark, the byte order and the kind of line end, none of
        // which the working text itself carries.
        EXPECT_EQ(InSourceForm(work, source), bytes);
    }
}

TEST(UnicodeInput, ChunkBordersInsideCharactersAndLineEndsChangeNothing) {
    // A four-byte character and a surrogate pair, CR LF, a lone CR, a cut
    // sequence and an odd last byte: every chunk size cuts one of them somewhere.
    const std::string text = "【書類名】明細書\r\n本文𠮷〜\r\n−\r〓😀\r\n";
    // The first case ends in a cut sequence, the second has one before a line end, and the
    // UTF-16LE one ends in half a unit. Such bytes turn into 〓, so working texts are compared here
    // rather than the round trip.
    const std::pair<UnicodeForm, std::string> cases[] = {
        {UnicodeForm::kUtf8, text + "\xE6\x9C"},
        {UnicodeForm::kUtf8, "一\xE6\x9C\n" + text},
        {UnicodeForm::kUtf8Bom, kUtf8Mark + text},
        {UnicodeForm::kUtf16Le, Utf16(text, false) + "x"},
        {UnicodeForm::kUtf16Be, Utf16(text, true)},
    };
    // Turns the entries into tuples, which compare member by member and so allow one equality
    // check on the whole list.
    const auto listed = [](const UnicodeSource& source) {
        std::vector<std::tuple<std::string, char32_t, std::int32_t>> list;
        for (const auto& c : source.unconvertible) list.emplace_back(c.utf8, c.code, c.layoutLine);
        return list;
    };
    for (const auto& [form, bytes] : cases) {
        UnicodeSource whole;
        const std::string expected = WorkingTextOf(bytes, form, whole);
        // Without at least two entries the comparison of the lists below would prove little.
        ASSERT_GE(whole.unconvertible.size(), 2u);
        // Sizes 1 to 9 go past the longest unit of interest, a character of four bytes, and let
        // the border fall at different places in it.
        for (std::size_t chunk = 1; chunk <= 9; ++chunk) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(form) << " chunk " << chunk);
            UnicodeSource source;
            EXPECT_EQ(WorkingTextOf(bytes, form, source, chunk), expected);
            EXPECT_EQ(source.crlf, whole.crlf);
            EXPECT_EQ(listed(source), listed(whole));
            EXPECT_EQ(source.replaced, whole.replaced);
        }
    }
}

// The working text is made once with the default chunk size, so a difference between the results
// can come from writing back alone.
TEST(UnicodeInput, WriteBackIsTheSameWhateverTheChunkSize) {
    // Replaced characters side by side, at the start and the end, and after
    // line ends; every chunk size up to 9 cuts a double-byte character, a CR LF
    // and a replaced character somewhere.
    const std::string replaced = "〜𠮷【０００１】〜〜\n　本文𠮷𠮷〜－～−と〓\n𠮷";
    std::string crlf = replaced;
    // Stepping by two moves past the line feed just put in; with less the same one would be found
    // again and the loop would not end.
    for (std::size_t at = 0; (at = crlf.find('\n', at)) != std::string::npos; at += 2)
        crlf.replace(at, 1, "\r\n");
    struct Case {
        const char* what;
        UnicodeForm form;
        std::string bytes;
        std::string expected;  // empty: the document itself
    };
    const Case cases[] = {
        {"LF", UnicodeForm::kUtf8, replaced, ""},
        {"CR LF", UnicodeForm::kUtf8, crlf, ""},
        // The first line end decides: a later CR LF becomes LF, a lone CR stays.
        {"lone CR", UnicodeForm::kUtf8, "一〜\n二\r〜三\r\n𠮷\r", "一〜\n二\r〜三\n𠮷\r"},
        {"mark", UnicodeForm::kUtf8Bom, kUtf8Mark + crlf, ""},
        {"UTF-16LE", UnicodeForm::kUtf16Le, Utf16(replaced, false), ""},
        {"UTF-16BE", UnicodeForm::kUtf16Be, Utf16(crlf + "\r", true), ""},
        {"mark alone", UnicodeForm::kUtf16Le, Utf16("", false), ""},
    };
    for (const Case& c : cases) {
        UnicodeSource source;
        const std::string work = WorkingTextOf(c.bytes, c.form, source);
        // A chunk larger than the working text reads it in one piece and so gives the reference
        // for the small sizes.
        const std::string whole = InSourceForm(work, source, work.size() + 1);
        // For the document that is a mark alone the empty expectation falls back to its two bytes:
        // the mark has to be written even when no text follows.
        EXPECT_EQ(whole, c.expected.empty() ? c.bytes : c.expected) << c.what;
        for (std::size_t chunk = 1; chunk <= 9; ++chunk) {
            EXPECT_EQ(InSourceForm(work, source, chunk), whole) << c.what << ", chunk " << chunk;
        }
    }
}

TEST(UnicodeInput, WriteBackStopsWhenTheWriteFails) {
    UnicodeSource source;
    const std::string work = WorkingTextOf("一〜\n二𠮷\n", UnicodeForm::kUtf8, source);
    std::istringstream in(work);
    int writes = 0;
    // The working text has 12 bytes and is read two at a time, so there would be more to write
    // after the first piece. The refusal has to reach the caller as false, and the callback must
    // not be called again.
    EXPECT_FALSE(WriteLikeSource(
        in, source,
        [&writes](std::string_view) {
            ++writes;
            return false;
        },
        2));
    EXPECT_EQ(writes, 1);
}

// Renumbering shifts text between conversion and write-back, so replacements can't be found again
// by byte offset or line number.
TEST(UnicodeInput, RewrittenLinesKeepTheReplacedCharacters) {
    UnicodeSource source;
    // In the working text a paragraph number takes six double-byte characters, 12 bytes. The first
    // line's text is therefore at 12 to 15, CR LF follows, and the second line starts at 18 with
    // its text at 30.
    const std::string work =
        WorkingTextOf("【０００１】𠮷〜\n【０００３】〓〜\n", UnicodeForm::kUtf8, source);
    // What renumbering does: numbers on lines of their own, text moved behind a blank.
    const std::string renumbered = Sj("　　　【０００１】\r\n　") + work.substr(12, 4) + "\r\n" +
                                   Sj("　　　【０００２】\r\n　") + work.substr(30, 4) + "\r\n";
    // The first 〓 has moved from byte 12 to byte 22 and still turns back into 𠮷, while the second,
    // the document's own, stays. The lines added by the renumbering get the document's LF.
    EXPECT_EQ(InSourceForm(renumbered, source),
              "　　　【０００１】\n　𠮷〜\n　　　【０００２】\n　〓〜\n");
}

// Runs ConvertInput with a data folder apart from the documents, as the working text must not end
// up beside its source.
class UnicodeConversion : public ::testing::Test {
  protected:
    UnicodeConversion() { state.dataFolder = data.Path(); }
    std::string Work(const std::string& name) {
        return state.workingTexts.RunFolder(state.dataFolder) + "/" + name;
    }
    // The working text's path; its flags are kept in `last`.
    std::string Convert(const std::string& path) {
        ConversionContext ctx{state, ui, processes, office};
        // An abandoned document gives an empty path and unset flags, and replaces whatever an
        // earlier call left.
        last = ConvertInput(ctx, path).value_or(WorkingText{});
        return last.path;
    }
    WorkingText last;
    // Fills the converter's place in the context. Text documents don't take the Word route, so its
    // default result plays no part in these tests.
    class NoOffice : public OfficeConverter {
      public:
        OfficeText WriteDocumentText(const std::string&, const std::string&,
                                     const std::function<void()>&) override {
            return {};
        }
    };
    testing::TempDir data;
    testing::TempDir docs;
    ProgramState state;
    testing::RecordingUi ui;
    PosixProcessRunner processes;
    NoOffice office;
};

TEST_F(UnicodeConversion, TextAndNamesWithoutExtensionBecomeWorkingTexts) {
    for (const char* name : {"spec.txt", "SPEC"}) {
        SCOPED_TRACE(name);
        const std::string path = docs.File(name);
        testing::WriteBytes(path, kUtf8Mark + "【書類名】明細書\n");
        const std::string work = Convert(path);
        EXPECT_EQ(work, Work(std::string(name) == "SPEC" ? "SPEC.$$$" : "spec.$$$"));
        // The mark is gone from the working text and the line end is CR LF; the form kept in
        // `last` is what remembers the mark.
        EXPECT_EQ(testing::ReadBytes(work), Sj("【書類名】明細書\r\n"));
        EXPECT_TRUE(last.converted);
        EXPECT_EQ(last.unicode.form, UnicodeForm::kUtf8Bom);
        EXPECT_TRUE(ui.boxes.empty());
    }
    // The setting reads the same document unchanged, and a Shift-JIS one leaves no form behind.
    state.settings.inputEncoding = InputEncoding::kSjis;
    // Under the sjis setting the same file is read in place, so the path returned is the
    // document's own and the form of the previous call must not linger.
    EXPECT_EQ(Convert(docs.File("spec.txt")), docs.File("spec.txt"));
    EXPECT_FALSE(last.converted);
    EXPECT_EQ(last.unicode.form, UnicodeForm::kNone);
}

// The text being renumbered is a working copy, but the question has to name the document, because
// that is the file the result overwrites. A yes leaves the flag set.
TEST_F(UnicodeConversion, RenumberingAsksToOverwriteTheDocumentItself) {
    const std::string path = docs.File("spec.txt");
    testing::WriteBytes(path, "【書類名】明細書\n");
    state.run.taskFlags[kTaskRenumber] = 1;
    ui.answers = {true};
    EXPECT_EQ(Convert(path), Work("spec.$$$"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find(" [ " + path + " ] を上書きします。"), std::string::npos);
    EXPECT_EQ(state.run.taskFlags[kTaskRenumber], 1);
}

TEST_F(UnicodeConversion, LongDocumentIsRecognisedByItsHead) {
    std::string text;
    while (text.size() <= kUnicodeDetectionBytes) text += "　本発明は、折り畳み傘に関する。\n";
    const std::string path = docs.File("long.txt");
    // 49-byte lines: the 65536th byte lies inside a character.
    testing::WriteBytes(path, text);
    const std::string work = Convert(path);
    EXPECT_EQ(last.unicode.form, UnicodeForm::kUtf8);
    std::string crlf = text;
    for (std::size_t at = 0; (at = crlf.find('\n', at)) != std::string::npos; at += 2)
        crlf.replace(at, 1, "\r\n");
    // Detection looks at the head, but the conversion has to cover the document to its end.
    EXPECT_EQ(testing::ReadBytes(work), Sj(crlf));
}

}  // namespace
}  // namespace kiran
