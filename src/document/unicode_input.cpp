#include "document/unicode_input.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdio>
#include <istream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "document/layout.h"

namespace kiran {
namespace {

constexpr const char* kSjisName = "windows-31j";
// 〓, the filing layout's own mark for a character that cannot be written.
constexpr std::string_view kGetaMark = "\x81\xAC";

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// A converter that substitutes for bad input, as ICU does by default.
ConverterPtr OpenSubstituting(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr converter(ucnv_open(name, &status));
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

ConverterPtr OpenStrict(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) return nullptr;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

// True when the text decodes under `name` without a single bad sequence; a
// character cut at the end of an incomplete text is not counted as bad.
bool DecodesCleanly(std::string_view bytes, const char* name, bool complete) {
    ConverterPtr converter = OpenStrict(name);
    if (!converter) return false;
    std::vector<UChar> out(bytes.size() + 1);
    UChar* target = out.data();
    const char* source = bytes.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter.get(), &target, out.data() + out.size(), &source,
                   bytes.data() + bytes.size(), nullptr, static_cast<UBool>(complete), &status);
    return U_SUCCESS(status);
}

bool HasMultiByte(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

bool HasNulUnit(std::string_view utf16) {
    for (std::size_t at = 0; at + 1 < utf16.size(); at += 2) {
        if (utf16[at] == '\0' && utf16[at + 1] == '\0') return true;
    }
    return false;
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The ICU name of a document's encoding and the length of its byte-order mark.
struct SourceEncoding {
    const char* name = "UTF-8";
    std::size_t markBytes = 0;
};

SourceEncoding EncodingOf(UnicodeForm form) {
    switch (form) {
        case UnicodeForm::kUtf8Bom:
            return {"UTF-8", kUtf8Mark.size()};
        case UnicodeForm::kUtf16Le:
            return {"UTF-16LE", kUtf16LeMark.size()};
        case UnicodeForm::kUtf16Be:
            return {"UTF-16BE", kUtf16BeMark.size()};
        case UnicodeForm::kUtf8:
        case UnicodeForm::kNone:
            break;
    }
    return {};
}

// What the decoder puts for bytes that are no character, in place of U+FFFD:
// a noncharacter, so that a U+FFFD of the document itself is told apart.
constexpr char32_t kInvalidMark = 0xFDD0;

extern "C" void MarkInvalidInput(const void* /*context*/, UConverterToUnicodeArgs* args,
                                 const char* /*units*/, int32_t /*length*/,
                                 UConverterCallbackReason reason, UErrorCode* error) {
    if (reason > UCNV_IRREGULAR) return;  // reset, close or clone: nothing to write
    *error = U_ZERO_ERROR;
    const auto mark = static_cast<UChar>(kInvalidMark);
    ucnv_cbToUWriteUChars(args, &mark, 1, 0, error);
}

// Decodes a document chunk by chunk: the bytes of a character cut by a chunk's
// end wait in the converter for the rest. Bad input becomes kInvalidMark.
class ChunkDecoder {
  public:
    explicit ChunkDecoder(const char* name) : converter_(OpenSubstituting(name)) {
        UErrorCode status = U_ZERO_ERROR;
        if (converter_) {
            ucnv_setToUCallBack(converter_.get(), MarkInvalidInput, nullptr, nullptr, nullptr,
                                &status);
        }
        if (U_FAILURE(status)) converter_.reset();
    }
    bool Ok() const { return converter_ != nullptr; }

    // Appends the UTF-16 units of `bytes` to `units`; `last` ends the document.
    void Decode(std::string_view bytes, bool last, std::u16string& units) {
        const char* source = bytes.data();
        const char* const end = source + bytes.size();
        UChar buffer[4096];
        for (;;) {
            UChar* target = buffer;
            UErrorCode status = U_ZERO_ERROR;
            ucnv_toUnicode(converter_.get(), &target, buffer + std::size(buffer), &source, end,
                           nullptr, static_cast<UBool>(last), &status);
            units.append(buffer, static_cast<std::size_t>(target - buffer));
            if (status != U_BUFFER_OVERFLOW_ERROR) return;
        }
    }

  private:
    ConverterPtr converter_;
};

std::string Utf8Of(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    return out;
}

bool IsSjisLead(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Byte length of the Windows-31J character at the start of `text`.
std::size_t SjisCharLength(std::string_view text) {
    return IsSjisLead(static_cast<unsigned char>(text[0])) && text.size() >= 2 ? 2 : 1;
}

std::uint16_t SjisCode(std::string_view character) {
    std::uint16_t code = 0;
    for (const char c : character) {
        code = static_cast<std::uint16_t>((code << 8) | static_cast<unsigned char>(c));
    }
    return code;
}

// One code point to Windows-31J, with the code page's own fallbacks for the
// look-alikes other systems use (U+301C for 〜, U+2212 for －); remembers answers.
class SjisEncoder {
  public:
    SjisEncoder() : to_(OpenStrict(kSjisName)), back_(OpenStrict(kSjisName)) {
        if (to_) ucnv_setFallback(to_.get(), true);
    }

    // The bytes for `code`, empty when the code page has none; `exact` tells
    // whether they read back as the same character.
    const std::string& Encode(char32_t code, bool& exact) {
        auto found = cache_.find(code);
        if (found == cache_.end()) found = cache_.emplace(code, Compute(code)).first;
        exact = found->second.exact;
        return found->second.bytes;
    }

  private:
    struct Answer {
        std::string bytes;
        bool exact = false;
    };
    Answer Compute(char32_t code) {
        Answer answer;
        if (!to_ || !back_) return answer;
        UChar units[2];
        int32_t count = 0;
        UBool error = false;
        U16_APPEND(units, count, 2, code, error);
        if (error) return answer;
        char bytes[8];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            ucnv_fromUChars(to_.get(), bytes, sizeof bytes, units, count, &status);
        if (U_FAILURE(status) || length <= 0) return answer;
        answer.bytes.assign(bytes, static_cast<std::size_t>(length));
        UChar again[4];
        status = U_ZERO_ERROR;
        const int32_t back = ucnv_toUChars(back_.get(), again, 4, bytes, length, &status);
        answer.exact = U_SUCCESS(status) && back == count && again[0] == units[0] &&
                       (count == 1 || again[1] == units[1]);
        return answer;
    }

    ConverterPtr to_;
    ConverterPtr back_;
    std::unordered_map<char32_t, Answer> cache_;
};

// Windows-31J working text from UTF-16 units that come a chunk at a time. A CR
// or a lead surrogate at a chunk's end waits for the unit after it, so a CR LF
// or a surrogate pair cut by the chunk's end reads as in one piece.
class WorkingTextWriter {
  public:
    WorkingTextWriter(std::ostream& out, UnicodeSource& source, std::size_t flushBytes)
        : out_(out), source_(source), flushBytes_(flushBytes), occurrences_(1 << 16, 0) {}

    // Converts `units` after those held back; `last` converts every one.
    bool Convert(std::u16string_view units, bool last) {
        held_.append(units);
        const std::u16string& text = held_;
        std::size_t at = 0;
        while (at < text.size()) {
            if (!last && at + 1 == text.size() && (text[at] == u'\r' || U16_IS_LEAD(text[at]))) {
                break;
            }
            const char16_t before = at > 0 ? text[at - 1] : previous_;
            char32_t code = 0;
            U16_NEXT(text.data(), at, text.size(), code);
            if (code == u'\r' && at < text.size() && text[at] == u'\n') continue;
            if (code == u'\n') {
                LineEnd(before == u'\r');
            } else {
                Character(code);
            }
        }
        if (at > 0) previous_ = text[at - 1];
        held_.erase(0, at);
        return pending_.size() < flushBytes_ || Flush();
    }

    bool Flush() {
        out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
        pending_.clear();
        return static_cast<bool>(out_);
    }

  private:
    void LineEnd(bool afterCr) {
        if (!lineEndSeen_) source_.crlf = afterCr;
        lineEndSeen_ = true;
        layout_.Advance(lineBytes_);
        pending_.append("\r\n");
        lineBytes_ = 0;
    }

    void Character(char32_t code) {
        if (code == kInvalidMark) {
            if (source_.invalidCount++ == 0) {
                const auto column = static_cast<std::int32_t>(lineBytes_);
                source_.firstInvalidLine = layout_.LayoutLine() + 1 + column / kLineBytes;
            }
            // Not restorable: the bytes are no character to write back.
            Add(kGetaMark, nullptr);
            return;
        }
        if (code < 0x80) {
            const char ascii = static_cast<char>(code);
            Add(std::string_view(&ascii, 1), nullptr);
            return;
        }
        bool exact = false;
        const std::string& sjis = encoder_.Encode(code, exact);
        const std::string original = Utf8Of(code);
        if (!sjis.empty()) {
            Add(sjis, exact ? nullptr : &original);
            return;
        }
        if (listed_.insert(code).second) {
            const auto column = static_cast<std::int32_t>(lineBytes_);
            source_.unconvertible.push_back(
                {original, code, layout_.LayoutLine() + 1 + column / kLineBytes});
        }
        Add(kGetaMark, &original);
    }

    void Add(std::string_view character, const std::string* original) {
        const std::uint16_t code = SjisCode(character);
        const std::size_t index = occurrences_[code]++;
        if (original != nullptr) Replaced(code, index, *original);
        pending_.append(character);
        lineBytes_ += character.size();
    }

    // Occurrence `index` of `code` stood in for `original`: it joins the last run when it can.
    void Replaced(std::uint16_t code, std::size_t index, const std::string& original) {
        std::vector<ReplacedRun>& runs = source_.replaced[code];
        if (!runs.empty() && runs.back().first + runs.back().count == index &&
            runs.back().utf8 == original) {
            ++runs.back().count;
        } else {
            runs.push_back({index, 1, original});
        }
    }

    std::ostream& out_;
    UnicodeSource& source_;
    const std::size_t flushBytes_;
    SjisEncoder encoder_;
    std::vector<std::size_t> occurrences_;  // by Windows-31J code
    std::unordered_set<char32_t> listed_;
    std::u16string held_;        // units of the chunk not yet converted
    char16_t previous_ = 0;      // the unit before held_
    std::string pending_;        // working text not yet written
    std::size_t lineBytes_ = 0;  // of the current line so far
    LayoutCounter layout_;
    bool lineEndSeen_ = false;
};

// Converts a text that comes in pieces from one ICU encoding to another, as
// one conversion of the whole text would: a character cut by a piece's end
// waits in the converters for the rest. Bad input becomes the target's
// substitute, as in a conversion of the whole text.
class StreamRecoder {
  public:
    StreamRecoder(const char* from, const char* to)
        : from_(OpenSubstituting(from)), to_(OpenSubstituting(to)) {}
    bool Ok() const { return from_ && to_; }

    // Appends `bytes` converted to `out`; `end` ends the text, and the next
    // piece starts a new one.
    void Append(std::string_view bytes, bool end, std::string& out) {
        const char* source = bytes.data();
        const char* const sourceEnd = source + bytes.size();
        constexpr std::size_t kUnits = 4096;
        UChar units[kUnits];
        for (;;) {
            UChar* unitsEnd = units;
            UErrorCode status = U_ZERO_ERROR;
            ucnv_toUnicode(from_.get(), &unitsEnd, units + kUnits, &source, sourceEnd, nullptr,
                           static_cast<UBool>(end), &status);
            const bool more = status == U_BUFFER_OVERFLOW_ERROR;
            const UChar* unit = units;
            for (;;) {
                char encoded[3 * kUnits];
                char* target = encoded;
                UErrorCode encodeStatus = U_ZERO_ERROR;
                ucnv_fromUnicode(to_.get(), &target, encoded + sizeof encoded, &unit, unitsEnd,
                                 nullptr, static_cast<UBool>(end && !more), &encodeStatus);
                out.append(encoded, static_cast<std::size_t>(target - encoded));
                if (encodeStatus != U_BUFFER_OVERFLOW_ERROR) break;
            }
            if (!more) return;
        }
    }

  private:
    ConverterPtr from_;
    ConverterPtr to_;
};

// Turns a working text that comes a chunk at a time back into the document's
// form. The characters between two replaced ones go through one conversion
// (as one text would), however many chunks they span; a lead byte or a CR at
// a chunk's end waits for the byte after it.
class SourceFormEncoder {
  public:
    explicit SourceFormEncoder(const UnicodeSource& source)
        : source_(source), sjis_(kSjisName, "UTF-8"), slotOf_(1 << 16, 0) {
        for (const auto& [code, runs] : source.replaced) {
            replacements_.push_back({&runs});
            slotOf_[code] = static_cast<std::uint32_t>(replacements_.size());
        }
        if (source.form == UnicodeForm::kUtf16Le || source.form == UnicodeForm::kUtf16Be) {
            utf16_.emplace("UTF-8", EncodingOf(source.form).name);
        }
    }
    bool Ok() const { return sjis_.Ok() && (!utf16_ || utf16_->Ok()); }

    // Appends to `out` the document's bytes for `sjis`, the part of the working
    // text after those given before; `last` ends it. The first call also gives
    // the byte-order mark.
    void Encode(std::string_view sjis, bool last, std::string& out) {
        if (!started_) out.append(ByteOrderMark());
        started_ = true;
        held_.append(sjis);
        const std::string_view text = held_;
        utf8_.clear();
        std::size_t at = 0;
        std::size_t plain = 0;  // start of the characters not yet converted
        while (at < text.size()) {
            const auto byte = static_cast<unsigned char>(text[at]);
            if (!last && at + 1 == text.size() && (IsSjisLead(byte) || byte == '\r')) break;
            const std::size_t length = SjisCharLength(text.substr(at));
            const std::string* original = ReplacedOriginal(SjisCode(text.substr(at, length)));
            if (original != nullptr) {
                Decode(text.substr(plain, at - plain), true);
                utf8_.append(*original);
                at += length;
                plain = at;
                continue;
            }
            if (!source_.crlf && byte == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
                // The document ended its lines with LF alone: the CR is left out.
                Decode(text.substr(plain, at - plain), false);
                plain = ++at;
                continue;
            }
            at += length;
        }
        Decode(text.substr(plain, at - plain), last);
        held_.erase(0, at);
        if (utf16_) {
            utf16_->Append(utf8_, last, out);
        } else {
            out.append(utf8_);
        }
    }

  private:
    // How far the occurrences of a code that stood in for other characters
    // have been matched against its runs.
    struct Replacements {
        const std::vector<ReplacedRun>* runs = nullptr;
        std::size_t next = 0;  // the run the next occurrences fall in or before
        std::size_t seen = 0;  // occurrences of the code so far
    };

    std::string_view ByteOrderMark() const {
        switch (source_.form) {
            case UnicodeForm::kUtf8Bom:
                return kUtf8Mark;
            case UnicodeForm::kUtf16Le:
                return kUtf16LeMark;
            case UnicodeForm::kUtf16Be:
                return kUtf16BeMark;
            case UnicodeForm::kUtf8:
            case UnicodeForm::kNone:
                break;
        }
        return {};
    }

    // The character this occurrence of `code` stood in for, or null when it is itself.
    const std::string* ReplacedOriginal(std::uint16_t code) {
        const std::uint32_t slot = slotOf_[code];
        if (slot == 0) return nullptr;
        Replacements& replacements = replacements_[slot - 1];
        const std::size_t index = replacements.seen++;
        const std::vector<ReplacedRun>& runs = *replacements.runs;
        if (replacements.next >= runs.size()) return nullptr;
        const ReplacedRun& run = runs[replacements.next];
        if (index < run.first || index >= run.first + run.count) return nullptr;
        if (index + 1 == run.first + run.count) ++replacements.next;
        return &run.utf8;
    }

    // Windows-31J characters to UTF-8; `end` closes the conversion (before a
    // replaced character and at the text's end).
    void Decode(std::string_view sjis, bool end) {
        // The working text holds every ASCII character as itself, but the code
        // page's table swaps the controls 0x1A, 0x1C and 0x7F; so those bytes
        // (never part of a double-byte character) are written back as they are.
        std::size_t from = 0;
        for (std::size_t at = 0; at < sjis.size(); ++at) {
            const char byte = sjis[at];
            if (byte != '\x1A' && byte != '\x1C' && byte != '\x7F') continue;
            DecodeTable(sjis.substr(from, at - from), true);
            utf8_.push_back(byte);
            from = at + 1;
        }
        DecodeTable(sjis.substr(from), end);
    }

    void DecodeTable(std::string_view sjis, bool end) {
        const std::size_t start = utf8_.size();
        sjis_.Append(sjis, end, utf8_);
        // As in all the program's decoding: U+001A (also the code page's
        // substitute for a bad single byte) becomes U+FFFD.
        for (std::size_t at = utf8_.find('\x1A', start); at != std::string::npos;
             at = utf8_.find('\x1A', at + 3)) {
            utf8_.replace(at, 1, "\xEF\xBF\xBD");
        }
    }

    const UnicodeSource& source_;
    StreamRecoder sjis_;
    std::optional<StreamRecoder> utf16_;  // from UTF-8 to the document's UTF-16
    // By Windows-31J code: 0, or 1 + the code's index in replacements_.
    std::vector<std::uint32_t> slotOf_;
    std::vector<Replacements> replacements_;
    std::string held_;  // the working text not yet encoded
    std::string utf8_;  // of the current chunk
    bool started_ = false;
};

}  // namespace

UnicodeForm DetectUnicodeForm(std::string_view bytes, InputEncoding setting, bool complete) {
    if (setting == InputEncoding::kSjis) return UnicodeForm::kNone;
    if (StartsWith(bytes, kUtf8Mark)) return UnicodeForm::kUtf8Bom;
    // A binary file may start with the bytes of a mark too; no text holds U+0000.
    if (StartsWith(bytes, kUtf16LeMark)) {
        return HasNulUnit(bytes) ? UnicodeForm::kNone : UnicodeForm::kUtf16Le;
    }
    if (StartsWith(bytes, kUtf16BeMark)) {
        return HasNulUnit(bytes) ? UnicodeForm::kNone : UnicodeForm::kUtf16Be;
    }
    if (setting == InputEncoding::kUtf8) return UnicodeForm::kUtf8;
    // Plain ASCII reads the same either way; a text valid in both stays Windows-31J.
    if (!HasMultiByte(bytes) || !DecodesCleanly(bytes, "UTF-8", complete)) {
        return UnicodeForm::kNone;
    }
    return DecodesCleanly(bytes, kSjisName, complete) ? UnicodeForm::kNone : UnicodeForm::kUtf8;
}

bool WriteUnicodeWorkingText(std::istream& in, UnicodeForm form, std::ostream& out,
                             UnicodeSource& source, std::size_t chunkBytes) {
    source = UnicodeSource{};
    source.form = form;
    const SourceEncoding encoding = EncodingOf(form);
    ChunkDecoder decoder(encoding.name);
    if (!decoder.Ok()) return false;
    WorkingTextWriter writer(out, source, chunkBytes);
    std::vector<char> chunk(std::max<std::size_t>(chunkBytes, 1));
    std::size_t markLeft = encoding.markBytes;
    std::u16string units;
    bool last = false;
    while (!last) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        if (in.bad()) return false;
        last = !in;
        std::string_view bytes(chunk.data(), static_cast<std::size_t>(in.gcount()));
        const std::size_t mark = std::min(markLeft, bytes.size());
        bytes.remove_prefix(mark);
        markLeft -= mark;
        units.clear();
        decoder.Decode(bytes, last, units);
        if (!writer.Convert(units, last)) return false;
    }
    return writer.Flush();
}

bool WriteLikeSource(std::istream& in, const UnicodeSource& source,
                     const std::function<bool(std::string_view)>& write, std::size_t chunkBytes) {
    SourceFormEncoder encoder(source);
    if (!encoder.Ok()) return false;
    std::vector<char> chunk(std::max<std::size_t>(chunkBytes, 1));
    std::string bytes;
    bool last = false;
    while (!last) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        if (in.bad()) return false;
        last = !in;
        bytes.clear();
        encoder.Encode(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())), last,
                       bytes);
        if (!bytes.empty() && !write(bytes)) return false;
    }
    return true;
}

std::string UnicodeFormName(UnicodeForm form) {
    return form == UnicodeForm::kUtf16Le || form == UnicodeForm::kUtf16Be ? "UTF-16" : "UTF-8";
}

std::string CodePointName(char32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

}  // namespace kiran
