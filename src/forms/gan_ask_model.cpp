/*
 * Fills the generation dialog's texts and opening values from the settings and the two party
 * files, then hands the chosen values to the program state. The constructor prepares the model, a
 * GanAskDialog changes its selections, and Accept copies them out. PresetGanAsk does this without
 * a window: it lays given answers over the opening values and reports a refusal through Ui. It
 * does not call Accept, so a true result from Run still leaves the state unchanged.
 */
#include "forms/gan_ask_model.h"

#include "common/unicode.h"
#include "common/width.h"
#include "forms/party_files.h"

namespace kiran {
namespace {

constexpr const char* kDayPrefixes[5] = {
    "今日  (&0&ﾜ) : ", "明日  (&1&ﾇ) : ", "２日後(&2&ﾌ) : ", "３日後(&3&ｱ) : ", "４日後(&4&ｳ) : "};
constexpr const char* kKindCaptions[3] = {"通常出願(&N&ﾐ)", "パリ優先権主張出願(&P&ｾ)",
                                          "国内優先権主張出願(&K&ﾉ)"};
constexpr const char* kPatentStatements[7] = {
    "通常出願(&T&ｶ) ",
    "刊行物･学会  (特30①(&G&ｷ)   |新規性喪失例外",
    "博覧会等     (特30③)(&H)  |新規性喪失例外",
    "外国語書面   (特36の2①)(&E)",
    "分割　　     (特44①)(&U)",
    "実から変更   (特46①)(&J)",
    "意から変更   (特46②)(&I)",
};
constexpr const char* kUtilityStatements[7] = {
    "通常出願(&T&ｶ) ",
    "刊行物･学会  (準特30①(&G)   |新規性喪失例外",
    "博覧会等     (準特30③)(&H)  |新規性喪失例外",
    "",
    "分割　　     (準特44①)(&U)",
    "特から変更   (実10①)(&J)",
    "意から変更   (実10②)(&I)",
};

bool IsCodeChar(char c) { return c == ',' || (c >= '0' && c <= '9'); }

}  // namespace

GanAskModel::GanAskModel(const ProgramState& state, const FormatSummary& specification, Date today,
                         const ShortDateFormatter& shortDate) {
    utilityModel = specification.IsUtilityModel();
    const std::string path = Utf8ToSjis(state.generation.generatedPath);
    explanation = Sj(utilityModel ? "実用新案登録出願の願書 [ " : "特許出願の願書 [ ") + path +
                  " ]\n" + Sj("を生成しますので各情報を設定してください");
    caption = Sj("願書生成 - [ ") + path + " ] ";
    // Opens on the Paris priority entry, index 1 of the kind captions, unless the setting turns
    // that off; the field then keeps its 0.
    if (!state.settings.parisNotDefault) priorityKind = 1;

    for (int k = 0; k < 5; ++k) {
        const Date date = AddDays(today, k);
        // The whole short form: cut to 8 characters, a four-digit year would lose the day.
        dayCaptions[k] = Sj(kDayPrefixes[k]) + shortDate(date) + "(" + WeekdayName(date) + ")";
    }
    for (int k = 0; k < 3; ++k) kindCaptions[k] = Sj(kKindCaptions[k]);
    for (int k = 0; k < 7; ++k) {
        statementCaptions[k] = Sj(utilityModel ? kUtilityStatements[k] : kPatentStatements[k]);
        // Entry 3 has no caption for a utility model and cannot be chosen there; the other entries
        // keep the same index for both kinds.
        statementEnabled[k] = !(utilityModel && k == 3);
    }

    for (int kind : {kApplicants, kAttorneys}) {
        const auto records = ReadPartyFile(PartyFilePath(state.dataFolder, kind));
        countLabels[kind] = "(" + std::to_string(records.size()) + Sj("ﾃﾞｰﾀ中)");
        std::string& box = codes[kind];
        for (std::size_t r = 0; r < records.size(); ++r) {
            if (!records[r].ProposedByDefault()) continue;
            if (!box.empty()) box.push_back(',');
            // Codes are positions among the parsed records, counted from 1, not the number written
            // in the file: proposed records 1 and 3 give "1,3".
            box += std::to_string(r + 1);
        }
    }
}

int GanAskModel::InvalidCodeChars(int box) const {
    int count = 0;
    // Trail bytes in Windows-31J start at 0x40, so this byte scan cannot take half of a
    // double-byte character for a digit or comma.
    for (const char c : codes[box]) count += IsCodeChar(c) ? 0 : 1;
    return count;
}

bool GanAskModel::CheckCodes(int box, Ui& ui) const {
    const int invalid = InvalidCodeChars(box);
    if (invalid == 0) return true;
    const std::string message = Sj("出願人ｺｰﾄﾞと弁理士ｺｰﾄﾞは、数字と「,」を組み合わせてください");
    for (int i = 0; i < invalid; ++i) ui.ShowMessage(kTitleProgram, message);
    return false;
}

void GanAskModel::Accept(ProgramState& state) const {
    state.generation.ganAskChoice = {day, priorityKind, statement};
    state.generation.ninCodes = codes;
    state.generation.ganAskCancelled = false;
}

bool PresetGanAsk::Run(GanAskModel& model) {
    auto refuse = [this](const char* what) {
        ui_->ShowMessage(kTitleProgram, Sj(what));
        return false;
    };
    // A refusal ends the run at once, but answers applied before it stay in the model.
    if (answers_.day) {
        if (*answers_.day < 0 || *answers_.day > 4) return refuse("提出日は0から4日後までです");
        model.day = *answers_.day;
    }
    if (answers_.priorityKind) {
        if (*answers_.priorityKind < 0 || *answers_.priorityKind > 2) {
            return refuse("優先権主張は0から2で指定してください");
        }
        model.priorityKind = *answers_.priorityKind;
    }
    if (answers_.statement) {
        const int s = *answers_.statement;
        // The range tests come first because s is then used as an index.
        if (s < 0 || s > 6 || !model.statementEnabled[s]) {
            return refuse("この特記事項は選べません");
        }
        model.statement = s;
    }
    if (answers_.applicantCodes) model.codes[kApplicants] = *answers_.applicantCodes;
    if (answers_.attorneyCodes) model.codes[kAttorneys] = *answers_.attorneyCodes;
    // Both boxes are checked before the results are combined, so an error in the first does not
    // suppress the messages for the second.
    const bool applicantsOk = model.CheckCodes(kApplicants, *ui_);
    const bool attorneysOk = model.CheckCodes(kAttorneys, *ui_);
    return applicantsOk && attorneysOk;
}

}  // namespace kiran
