// The walk over a description's text that the numeral check's readings share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks/numerals/numeral_chars.h"
#include "checks/numerals/numeral_text.h"
#include "checks/numerals/numeral_words.h"
#include "common/width.h"
#include "document/heading.h"
#include "document/layout.h"
#include "document/line_reader.h"

namespace kiran {

// What a walk over the text does with a line.
enum class LineUse { kRead, kSkip, kStop };

// Walks the text up to the 【符号の説明】 line. `use(index)` is asked first
// for each line (0-based, counted from the first); a line read is handed on
// to `perLine` with its characters (a paragraph number left out) in `text`
// and the layout lines they stand on, which returns false to stop. Returns
// the lines walked.
template <typename Use, typename PerLine>
std::size_t WalkText(LineReader& reader, const NumeralWords& words, CharTable& text, Use use,
                     PerLine perLine) {
    LayoutCounter layout;
    std::string line;
    std::size_t index = 0;
    for (; reader.ReadLine(line); ++index) {
        const LineSpan span = layout.AdvanceSpan(line.size());
        const HeadingSplit split = SplitHeading(line);
        if (split.IsTag() && split.headName == words.listHeading) break;
        const LineUse how = use(index);
        if (how == LineUse::kStop) break;
        if (how == LineUse::kSkip) continue;
        std::size_t from = 0;
        if (split.IsTag()) {
            // A paragraph number is no numeral: its text starts at "】".
            const std::uint16_t lead = sjis::CharCode(split.headName.substr(0, 2));
            if (split.headName.size() >= 2 && IsWideDigitCode(lead)) from = split.closePos - 1;
        }
        text.Assign(std::string_view(line).substr(from));
        if (!perLine(CharLayoutLines{&text, span.first, span.last, span.carry, from})) break;
    }
    return index;
}

}  // namespace kiran
