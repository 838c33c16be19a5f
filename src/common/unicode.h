// Conversion between Windows-31J bytes and UTF-8, through ICU.
#pragma once

#include <string>
#include <string_view>

namespace kiran {

// Windows-31J to UTF-8 for display and output; undecodable bytes become U+FFFD.
std::string SjisToUtf8(std::string_view sjis);

// UTF-8 to Windows-31J; characters the code page lacks become "?".
// Used for the program's own texts (written in UTF-8 in the sources) and for
// file names, which this platform keeps in UTF-8.
std::string Utf8ToSjis(std::string_view utf8);

// Short name for the program's own texts: Sj("【書類名】").
inline std::string Sj(std::string_view utf8) { return Utf8ToSjis(utf8); }

}  // namespace kiran
