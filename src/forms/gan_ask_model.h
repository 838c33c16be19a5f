// What the generation dialog (frmGanAsk) shows and answers, without a
// window: the desktop dialog binds its controls to this model and the
// command line fills it from its options.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "checks/format/format_summary.h"
#include "common/program_state.h"
#include "common/ui.h"
#include "forms/era_date.h"

namespace kiran {

inline constexpr int kGanAskHelpTopic = 21;

class GanAskModel {
  public:
    // Reads both party files (creating missing ones empty) for the record
    // counts and the default codes. `today` is the first offered day.
    GanAskModel(const ProgramState& state, const FormatSummary& specification, Date today,
                const ShortDateFormatter& shortDate = JapaneseShortDate);

    // Texts (Windows-31J).
    std::string caption;      // "願書生成 - [ path ] "
    std::string explanation;  // lblSetsumei, two lines joined by "\n"
    std::array<std::string, 5> dayCaptions;
    std::array<std::string, 3> kindCaptions;
    std::array<std::string, 7> statementCaptions;
    std::array<bool, 7> statementEnabled{};
    std::array<std::string, 2> countLabels;  // "(nﾃﾞｰﾀ中)" for applicants, attorneys
    bool utilityModel = false;

    // Selections and the two code boxes, as the user leaves them.
    int day = 0;
    int priorityKind = 0;
    int statement = 0;
    std::array<std::string, 2> codes;  // Windows-31J; digits and "," expected

    // Characters of code box `box` that are neither digits nor ",".
    int InvalidCodeChars(int box) const;
    // Shows the code message once for every such character; true when there is none.
    bool CheckCodes(int box, Ui& ui) const;

    // "ＯＫ" and "ｷｬﾝｾﾙ": the answers the generator reads.
    void Accept(ProgramState& state) const;
    static void Cancel(ProgramState& state) { state.generation.ganAskCancelled = true; }
};

// The dialog as the generator sees it: shown modally over a filled model.
class GanAskDialog {
  public:
    virtual ~GanAskDialog() = default;
    // True when left with "ＯＫ" (the model then holds the answers).
    virtual bool Run(GanAskModel& model) = 0;
};

// Answers given in advance (command line, tests); what is not given keeps
// the value the dialog opens with.
struct GanAnswers {
    std::optional<int> day;                     // 0 to 4
    std::optional<int> priorityKind;            // 0 to 2
    std::optional<int> statement;               // 0 to 6, not 3 for a utility model
    std::optional<std::string> applicantCodes;  // Windows-31J
    std::optional<std::string> attorneyCodes;
};

class PresetGanAsk : public GanAskDialog {
  public:
    PresetGanAsk(GanAnswers answers, Ui& ui) : answers_(std::move(answers)), ui_(&ui) {}
    // Applies the answers; an answer the dialog could not give is reported
    // and ends the dialog as a cancel.
    bool Run(GanAskModel& model) override;

  private:
    GanAnswers answers_;
    Ui* ui_;
};

}  // namespace kiran
