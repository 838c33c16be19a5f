// Where a text cites a figure, a table or a formula by its number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kiran {

enum class CitedKind : std::uint8_t { kFigure, kTable, kFormula, kChemical };

struct Citation {
    CitedKind kind = CitedKind::kFigure;
    int number = 0;
    std::size_t at = 0;      // index of its first code in the text
    std::size_t length = 0;  // codes as written, branch included (図３（ａ）)
};

// The citations of one text in normalized codes, in order: 図５, 図３（ａ),
// both ends of 図１～図４ and 図１～４, 第２図, 表５ (表１－２), and 【数４】 or
// 【化６】 written inside the text. A sentence that names another
// publication (特許文献１の図３, …号公報の表２) cites that one's figures and
// gives none. Appends to `out`.
void FindCitations(std::u16string_view text, std::vector<Citation>& out);

// The number of a numbered tag of `kind` (【図１Ａ】, 【表１－２】, 【数３】):
// the leading full-width digits after the kind's character; 0 when the tag
// is of another kind or holds no such digits.
int TagNumberOf(std::u16string_view tagName, CitedKind kind);

}  // namespace kiran
