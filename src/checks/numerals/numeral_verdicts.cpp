/*
 * Remembers what was decided about positions in one line of text, so a repeated question costs a
 * lookup. Each public question passes its rule to Decided, which runs it only when no verdict with
 * the same start, end and question is kept. StartLine must come first: it sets the text the rules
 * read and drops the old verdicts.
 */
#include "checks/numerals/numeral_verdicts.h"

#include "checks/numerals/numeral_unlisted.h"

namespace kiran {

void NumeralVerdicts::StartLine(const CharTable& text) {
    text_ = &text;
    // Only starts that got a verdict are reset, so this must run before touched_ is cleared.
    for (const int start : touched_) newestAt_[static_cast<std::size_t>(start)] = -1;
    touched_.clear();
    verdicts_.clear();
    const auto positions = static_cast<std::size_t>(text.Length()) + 2;
    if (newestAt_.size() < positions) newestAt_.resize(positions, -1);
}

template <typename Decide>
int NumeralVerdicts::Decided(int start, int end, Question question, const Decide& decide) {
    // Positions outside the line are asked about only at its edges; they are
    // not worth keeping.
    if (start < 0 || static_cast<std::size_t>(start) >= newestAt_.size()) return decide();
    int& newest = newestAt_[static_cast<std::size_t>(start)];
    for (int at = newest; at >= 0; at = verdicts_[static_cast<std::size_t>(at)].previous) {
        const Verdict& known = verdicts_[static_cast<std::size_t>(at)];
        if (known.end == end && known.question == question) return known.answer;
    }
    const int answer = decide();
    // Read after decide(), which may have added verdicts at this start through *this. The
    // reference still holds, as only StartLine resizes newestAt_. Verdicts 0 and 1 at one start
    // chain as 1, 0, -1.
    if (newest < 0) touched_.push_back(start);
    verdicts_.push_back(Verdict{end, question, answer, newest});
    newest = static_cast<int>(verdicts_.size()) - 1;
    return answer;
}

bool NumeralVerdicts::LabelOrUnitAround(int start, int digitsEnd) {
    return Decided(start, digitsEnd, kLabelOrUnit, [&] {
               return kiran::LabelOrUnitAround(*text_, start, digitsEnd, rules_, fullWidth_) ? 1
                                                                                             : 0;
           }) != 0;
}

bool NumeralVerdicts::StandsAsNumeral(int start, int next) {
    return Decided(start, next, kStandsAsNumeral, [&] {
               return kiran::StandsAsNumeral(*text_, start, next, listed_, rules_, fullWidth_,
                                             *this)
                          ? 1
                          : 0;
           }) != 0;
}

bool NumeralVerdicts::InsideFormula(int start, int next) {
    return Decided(start, next, kInsideFormula, [&] {
               return kiran::InsideFormula(*text_, start, next, rules_, fullWidth_) ? 1 : 0;
           }) != 0;
}

int NumeralVerdicts::LongestListedAt(int pos) {
    // The answer depends on pos alone, so pos also fills the end key.
    return Decided(pos, pos, kLongest, [&] { return listed_.LongestAt(*text_, pos); });
}

}  // namespace kiran
