// What the numeral rules decided for the numbers of one line, kept until the
// next line: the unlisted scan, the name check and the consistency checks
// ask about the same digit runs, and each run is weighed once.
#pragma once

#include <cstdint>
#include <vector>

#include "checks/numerals/numeral_listed.h"
#include "checks/numerals/numeral_rules.h"
#include "checks/numerals/numeral_text.h"

namespace kiran {

class NumeralVerdicts {
  public:
    NumeralVerdicts(const ListedNumerals& listed, const NumeralRules& rules,
                    const FullWidthForm& fullWidth)
        : listed_(listed), rules_(rules), fullWidth_(fullWidth) {}

    // A new line: what was decided for the previous one no longer holds.
    void StartLine(const CharTable& text);

    // LabelOrUnitAround, StandsAsNumeral and InsideFormula on the line, each
    // decided once for the same positions.
    bool LabelOrUnitAround(int start, int digitsEnd);
    // ListedNumerals::LongestAt of the line, looked up once per position.
    int LongestListedAt(int pos);
    bool StandsAsNumeral(int start, int next);
    bool InsideFormula(int start, int next);

  private:
    enum Question : std::uint8_t { kLabelOrUnit, kStandsAsNumeral, kInsideFormula, kLongest };
    struct Verdict {
        int end;
        Question question;
        int answer;
        int previous;  // index of the next older verdict at the same start, -1 at the last
    };
    template <typename Decide>
    int Decided(int start, int end, Question question, const Decide& decide);

    const ListedNumerals& listed_;
    const NumeralRules& rules_;
    const FullWidthForm& fullWidth_;
    const CharTable* text_ = nullptr;
    std::vector<Verdict> verdicts_;
    std::vector<int> newestAt_;  // by start position: index of its newest verdict, -1 for none
    std::vector<int> touched_;   // start positions with verdicts
};

}  // namespace kiran
