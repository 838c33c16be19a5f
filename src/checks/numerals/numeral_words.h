// The Windows-31J words and character sets of the reference-numeral check,
// converted once when the task starts.
#pragma once

#include <cstdint>
#include <string>

#include "checks/numerals/numeral_chars.h"

namespace kiran {

struct NumeralWords {
    NumeralWords();

    FullWidthForm fullWidth;
    std::uint16_t openParen;     // （
    std::uint16_t closeParen;    // ）
    std::string listHeading;     // 符号の説明
    std::string page;            // 頁
    std::string lineColon;       // 行:
    std::string differs;         // " : 相違"
    std::string unlistedBefore;  // の『
    std::string unlistedAfter;   // 』は符号にありません
};

}  // namespace kiran
