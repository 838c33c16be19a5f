// UTF-8 and UTF-16 documents: recognising them, the Windows-31J working text
// made from them, and the way back for a rewritten working text.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "common/unicode_source.h"

namespace kiran {

// The Unicode form of a document's bytes, kNone for a Windows-31J text. A
// byte-order mark decides; without one, under kAuto, a text is UTF-8 when it is
// valid UTF-8 with multi-byte characters and not valid Windows-31J. kSjis never
// recognises one, kUtf8 takes every text without a UTF-16 mark as UTF-8.
// `bytes` may be the head of the document only (`complete` false).
UnicodeForm DetectUnicodeForm(std::string_view bytes, InputEncoding setting, bool complete = true);

// How much of a document DetectUnicodeForm needs to see.
inline constexpr std::size_t kUnicodeDetectionBytes = 1 << 16;

// Bytes the conversion reads, and about as many as it writes, at a time.
inline constexpr std::size_t kUnicodeChunkBytes = 1 << 16;

// Writes the Windows-31J working text (CR LF line ends) of a document in `form`,
// read from `in` with its byte-order mark, to `out`. Characters the code page
// lacks become 〓 and are listed in `source`, which also keeps what is needed
// to write the text back (WriteLikeSource). Reads and writes `chunkBytes` at
// a time, so memory does not grow with the document; a character or a CR LF
// cut by a chunk's end is joined again, so the text is the same whatever the
// chunk size. False when reading or writing failed.
bool WriteUnicodeWorkingText(std::istream& in, UnicodeForm form, std::ostream& out,
                             UnicodeSource& source, std::size_t chunkBytes = kUnicodeChunkBytes);

// Reads a working text (Windows-31J, CR LF) from `in` and hands it to `write`
// in the document's own form: its byte-order mark, its line ends, and the
// characters the working text had to replace. Reads `chunkBytes` at a time and
// writes each chunk's bytes as soon as they are made, so memory does not grow
// with the document; a double-byte character or a CR LF cut by a chunk's end
// waits for the rest, and the replaced characters are counted across chunks,
// so the bytes are the same whatever the chunk size. False when reading failed
// or `write` returned false.
bool WriteLikeSource(std::istream& in, const UnicodeSource& source,
                     const std::function<bool(std::string_view)>& write,
                     std::size_t chunkBytes = kUnicodeChunkBytes);

// "UTF-8" or "UTF-16" for a Unicode form.
std::string UnicodeFormName(UnicodeForm form);

// "U+XXXX" with at least four upper-case hex digits.
std::string CodePointName(char32_t code);

}  // namespace kiran
