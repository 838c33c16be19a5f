/*
 * Scans a text once from left to right for figure, table and formula numbers, then drops those
 * that belong to another publication. The scan tries one pattern per leading character and jumps
 * past what it has read, so a number inside a longer citation is not read again. Digits and
 * branches are read by shared helpers that give length 0 when nothing fits, which lets the scan
 * move on by one code. TagNumberOf uses the same digit reader, so cited numbers and tag numbers
 * compare directly.
 */
#include "checks/support/support_citations.h"

#include "checks/support/support_text.h"

namespace kiran {
namespace {

// The characters and words citations are made of, in codes.
struct CitationWords {
    char16_t figure = CodesOf("図")[0];
    char16_t table = CodesOf("表")[0];
    char16_t formula = CodesOf("数")[0];
    char16_t chemical = CodesOf("化")[0];
    char16_t ordinal = CodesOf("第")[0];
    char16_t branchMinus = CodesOf("－")[0];
    // Words that lead to the last figure of a range (図１～図４, 図１乃至４).
    std::u16string ranges[4] = {CodesOf("～"), CodesOf("乃至"), CodesOf("ないし"), CodesOf("から")};
    // Words ending in 表 that name no table (代表, 発表, 公表).
    std::u16string notTableBefore = CodesOf("代発公");
    // A sentence that names another publication cites its figures
    // (特許文献１の図３, 特開２０１０－１２３４５６号公報の図５).
    std::u16string publications[2] = {CodesOf("文献"), CodesOf("公報")};
    char16_t fullStop = CodesOf("。")[0];
};

// Built on first use and shared afterwards, so it does not depend on the order in which static
// objects of other files are set up.
const CitationWords& Words() {
    static const CitationWords words;
    return words;
}

// The size test comes first because compare throws when its start lies beyond the end.
bool StartsAt(std::u16string_view text, std::size_t at, std::u16string_view word) {
    return text.size() >= at + word.size() && text.compare(at, word.size(), word) == 0;
}

// Digits from `at`: their count and value (at most four digits count).
struct Digits {
    std::size_t length = 0;
    int value = 0;
};
// Counts the whole run but takes in four digits at most, so value stays within 9999 and cannot
// overflow. １２ gives length 2 and value 12; a run of five gives length 0, the same as no digits.
Digits DigitsAt(std::u16string_view text, std::size_t at) {
    Digits d;
    while (at + d.length < text.size() && codes::IsDigit(text[at + d.length])) {
        if (d.length < 4) d.value = d.value * 10 + codes::DigitValue(text[at + d.length]);
        ++d.length;
    }
    if (d.length > 4) d = Digits{};  // a long run is no figure number
    return d;
}

// Length of a branch after a figure or table number: Ａ, （ａ）, －１.
std::size_t BranchLength(std::u16string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    const char16_t c = text[at];
    if (codes::IsLatin(c)) return at + 1 < text.size() && codes::IsLatin(text[at + 1]) ? 0 : 1;
    if (c == codes::kOpenParen && at + 2 < text.size() && text[at + 2] == codes::kCloseParen &&
        (codes::IsLatin(text[at + 1]) || codes::IsDigit(text[at + 1]))) {
        return 3;
    }
    if (c == Words().branchMinus) {
        const Digits d = DigitsAt(text, at + 1);
        return d.length > 0 ? 1 + d.length : 0;
    }
    return 0;
}

// A figure number at `at` (after 図); appends it and the end of a range after
// it. Returns where reading goes on.
std::size_t ReadFigure(std::u16string_view text, std::size_t start, std::size_t at,
                       std::vector<Citation>& out) {
    const Digits d = DigitsAt(text, at);
    if (d.length == 0) return at;
    std::size_t end = at + d.length;
    end += BranchLength(text, end);
    out.push_back(Citation{CitedKind::kFigure, d.value, start, end - start});
    for (const std::u16string& range : Words().ranges) {
        if (!StartsAt(text, end, range)) continue;
        std::size_t last = end + range.size();
        if (last < text.size() && text[last] == Words().figure) ++last;
        const Digits e = DigitsAt(text, last);
        // A range word without a number ends no range, as in 図１から明らか; the first figure stands
        // alone.
        if (e.length == 0) break;
        std::size_t lastEnd = last + e.length;
        lastEnd += BranchLength(text, lastEnd);
        out.push_back(Citation{CitedKind::kFigure, e.value, start, lastEnd - start});
        return lastEnd;
    }
    return end;
}

void FindAllCitations(std::u16string_view text, std::vector<Citation>& out) {
    const CitationWords& w = Words();
    for (std::size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        if (c == w.figure) {
            const std::size_t next = ReadFigure(text, i, i + 1, out);
            // ReadFigure returns i + 1 when no digits follow, as in 図面, and the scan still has to
            // advance.
            i = next > i + 1 ? next : i + 1;
            continue;
        }
        // A digit after 図 means the number belongs to what follows: in 第２図３ nothing is taken here,
        // and 図３ is read when the scan reaches it.
        if (c == w.ordinal) {  // 第２図
            const Digits d = DigitsAt(text, i + 1);
            const std::size_t after = i + 1 + d.length;
            if (d.length > 0 && after < text.size() && text[after] == w.figure &&
                (after + 1 >= text.size() || !codes::IsDigit(text[after + 1]))) {
                out.push_back(Citation{CitedKind::kFigure, d.value, i, after + 1 - i});
                i = after + 1;
                continue;
            }
        }
        // The branch adds to the length but not to the number: 表１－２ is table 1 with length 4. 代表１
        // is passed over.
        if (c == w.table &&
            (i == 0 || w.notTableBefore.find(text[i - 1]) == std::u16string::npos)) {
            const Digits d = DigitsAt(text, i + 1);
            if (d.length > 0) {
                std::size_t end = i + 1 + d.length;
                end += BranchLength(text, end);
                out.push_back(Citation{CitedKind::kTable, d.value, i, end - i});
                i = end;
                continue;
            }
        }
        // The bracket must close right after the digits. 【数４】 has length 4, while 数４ without
        // brackets cites nothing.
        if (c == codes::kOpenBracket && i + 1 < text.size() &&
            (text[i + 1] == w.formula || text[i + 1] == w.chemical)) {
            const Digits d = DigitsAt(text, i + 2);
            const std::size_t close = i + 2 + d.length;
            if (d.length > 0 && close < text.size() && text[close] == codes::kCloseBracket) {
                const CitedKind kind =
                    text[i + 1] == w.formula ? CitedKind::kFormula : CitedKind::kChemical;
                out.push_back(Citation{kind, d.value, i, close + 1 - i});
                i = close + 1;
                continue;
            }
        }
        ++i;
    }
}

// Whether the sentence before `at` names another publication.
bool OfAnotherPublication(std::u16string_view text, std::size_t at) {
    const CitationWords& w = Words();
    const std::size_t stop = text.substr(0, at).rfind(w.fullStop);
    const std::u16string_view sentence =
        text.substr(stop == std::u16string_view::npos ? 0 : stop + 1,
                    at - (stop == std::u16string_view::npos ? 0 : stop + 1));
    for (const std::u16string& word : w.publications) {
        if (sentence.find(word) != std::u16string_view::npos) return true;
    }
    return false;
}

}  // namespace

// Filters in place from the old end of `out`, leaving earlier entries alone. kept does not pass i,
// so no citation is overwritten before it is tested.
void FindCitations(std::u16string_view text, std::vector<Citation>& out) {
    const std::size_t first = out.size();
    FindAllCitations(text, out);
    // Drop the citations of another publication's figures and tables.
    std::size_t kept = first;
    for (std::size_t i = first; i < out.size(); ++i) {
        if (!OfAnotherPublication(text, out[i].at)) out[kept++] = out[i];
    }
    out.resize(kept);
}

// Expects the name without its brackets. 図１Ａ gives 1, the number the citation 図１Ａ carries too, so
// a branch makes no difference between them.
int TagNumberOf(std::u16string_view tagName, CitedKind kind) {
    const CitationWords& w = Words();
    const char16_t mark = kind == CitedKind::kFigure    ? w.figure
                          : kind == CitedKind::kTable   ? w.table
                          : kind == CitedKind::kFormula ? w.formula
                                                        : w.chemical;
    if (tagName.size() < 2 || tagName[0] != mark) return 0;
    return DigitsAt(tagName, 1).value;
}

}  // namespace kiran
