/*
 * Turns one specification file into a companion document: it derives the output name, then has an
 * existing non-empty output checked or a new one written. For a new application form the dialog's
 * answers go into the state first; reference number, date and party records are then gathered into
 * ApplicationFormInputs, and ApplicationFormText lays out the lines through FormWriter. Literals
 * pass through Sj, while values such as party fields and the title are appended as they are, so
 * they must already be Windows-31J.
 */
#include "forms/application_form.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "common/paths.h"
#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/line_reader.h"
#include "forms/abstract_generation.h"
#include "forms/application_check.h"
#include "forms/generated_file.h"
#include "forms/output_names.h"

namespace kiran {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// n full-width blanks, so that every literal below shows its count.
std::string Wb(int n) {
    std::string blanks;
    for (int i = 0; i < n; ++i) blanks.append(sjis::kWideBlank);
    return blanks;
}

// Indexed by the dialog's statement choice, 0 meaning none. ApplicationFormText also tests the
// numbers themselves (3 for the foreign-language documents, 4 to 6 for an original application),
// so the order here is tied to those tests.
constexpr const char* kPatentStatements[7] = {
    "",
    "特許法第３０条第１項の規定の適用を受けようとする特許出願",
    "特許法第３０条第３項の規定の適用を受けようとする特許出願",
    "特許法第３６条の２第１項の規定による特許出願",
    "特許法第４４条第１項の規定による特許出願",
    "特許法第４６条第１項の規定による特許出願",
    "特許法第４６条第２項の規定による特許出願",
};
// Same indexes as the patent table. Entry 3 is empty because that choice has no utility model
// wording; an empty entry drops the whole line.
constexpr const char* kUtilityStatements[7] = {
    "",
    "実用新案法第１１条第１項において準用する特許法第３０条第１項の規定の適用を受けようとする実用新"
    "案登録出願",
    "実用新案法第１１条第１項において準用する特許法第３０条第３項の規定の適用を受けようとする実用新"
    "案登録出願",
    "",
    "実用新案法第１１条第１項において準用する特許法第４４条第１項の規定による実用新案登録出願",
    "実用新案法第１０条第１項の規定による実用新案登録出願",
    "実用新案法第１０条第２項の規定による実用新案登録出願",
};

class FormWriter {
  public:
    void Line(std::string_view text) {
        text_.append(text);
        text_.append(kCrLf);
    }
    // `blanks` counts the full-width blanks between heading and value; they are written even when
    // the value is empty.
    void Line(const char* utf8, int blanks, std::string_view value = {}) {
        Line(Sj(utf8) + Wb(blanks) + std::string(value));
    }
    // Moves the text out, so it is called last.
    std::string Take() { return std::move(text_); }

  private:
    std::string text_;
};

// The six lines of an applicant block; `record` null gives the empty block.
void WriteApplicant(FormWriter& out, const std::string& rightName, const PartyRecord* record) {
    // Returns a copy, or an empty string for the null record, so the same heading lines serve both
    // cases.
    auto field = [record](int f) { return record == nullptr ? std::string() : record->fields[f]; };
    out.Line(Sj("【") + rightName + Sj("出願人】"));
    out.Line("　　【識別番号】", 3, field(kFieldId));
    out.Line("　　【郵便番号】", 3, field(kFieldPostalCode));
    out.Line("　　【住所又は居所】", 1, field(kFieldAddress));
    out.Line("　　【氏名又は名称】", 1, field(kFieldName));
    out.Line("　　【電話番号】", 3, field(kFieldPhone));
}

// Unlike the applicant block there is no empty variant: without a selected attorney nothing is
// written.
void WriteAttorney(FormWriter& out, const PartyRecord& record) {
    out.Line(Sj("【代理人】"));
    out.Line("　　【識別番号】", 3, record.fields[kFieldId]);
    out.Line("　　【郵便番号】", 3, record.fields[kFieldPostalCode]);
    out.Line("　　【住所又は居所】", 1, record.fields[kFieldAddress]);
    out.Line(Sj("　　【弁理士】"));
    out.Line("　　【氏名又は名称】", 1, record.fields[kFieldName]);
    out.Line("　　【電話番号】", 3, record.fields[kFieldPhone]);
}

// The reference number is written whole; one the form check would refuse is
// named here so that the user shortens it before filing.
std::string ReferenceNumberNote(std::string_view reference, bool layoutCurrent) {
    // Counted in characters, not bytes: nine full-width digits take 18 bytes but count as 9, which
    // fits the current limit of 10 and exceeds the older limit of 8.
    const std::size_t length = sjis::CharCount(reference);
    const std::size_t limit = ReferenceNumberLimit(layoutCurrent);
    if (length <= limit) return {};
    return "\n" + Sj("【整理番号】") + std::string(reference) + Sj("は") +
           sjis::WideNumText(static_cast<std::int64_t>(length)) + Sj("文字あります。") +
           sjis::WideNumText(static_cast<std::int64_t>(limit)) + Sj("文字以内に短くしてください");
}

std::string GeneratedPathText(const ProgramState& state) {
    return Utf8ToSjis(state.generation.generatedPath);
}

void GenerateApplicationForm(ProgramState& state, TaskContext& context, GanAskDialog& dialog,
                             Date today) {
    GanAskModel model(state, context.result.summary, today);
    if (!dialog.Run(model)) {
        GanAskModel::Cancel(state);
        return;
    }
    // Must come before the reads of ganAskChoice and ninCodes below, which take the answers from
    // the state.
    model.Accept(state);

    ApplicationFormInputs inputs;
    // fileIndex counts from 1; GenerateDocument has already checked its range.
    const std::string specName =
        state.run.fileNames[static_cast<std::size_t>(state.run.fileIndex - 1)];
    // Declined here, the form is still written, with "／" standing for the number.
    inputs.referenceNumber = sjis::ToFullWidth(Utf8ToSjis(
        SFNameChange(state, context.ui, specName, kPatternReference, true).value_or("/")));
    // The first choice is a day offset: 0 keeps `today`, 2 gives the day after tomorrow.
    inputs.submissionDate = AddDays(today, state.generation.ganAskChoice[0]);
    for (int kind : {kApplicants, kAttorneys}) {
        // "1,3" becomes ",1,3,"; the empty codes this adds at both ends are skipped by
        // SelectPartyRecords. The wrapped form stays in the state.
        state.generation.ninCodes[kind] = "," + state.generation.ninCodes[kind] + ",";
        auto selected = SelectPartyRecords(ReadPartyFile(PartyFilePath(state.dataFolder, kind)),
                                           state.generation.ninCodes[kind]);
        (kind == kApplicants ? inputs.applicants : inputs.attorneys) = std::move(selected);
    }

    const std::string path = GeneratedPathText(state);
    switch (WriteGeneratedFile(state.generation.generatedPath,
                               ApplicationFormText(state, context.result.summary, inputs))) {
        case WriteOutcome::kWritten:
            context.ui.ShowMessage(Sj("願書[ ") + path + Sj("] 生成終了"),
                                   Sj("願書[ ") + path + "]\n" +
                                       Sj("を生成しましたが、内容を追加、編集する必要があります") +
                                       ReferenceNumberNote(inputs.referenceNumber,
                                                           context.result.summary.layoutCurrent));
            break;
        // Reached when the file gained text after GenerateDocument looked at its size, for
        // instance while the dialog was open.
        case WriteOutcome::kExistsNotEmpty:
            context.ui.ShowMessage(
                kTitleKiran, Sj("願書[ ") + path + Sj(" ]が既にあるので、書き込みませんでした"));
            break;
        case WriteOutcome::kFailed:
            context.ui.ShowMessage(kTitleKiran,
                                   Sj("願書[ ") + path + Sj(" ]を書き込めませんでした"));
            break;
    }
}

}  // namespace

std::vector<PartyRecord> SelectPartyRecords(const std::vector<PartyRecord>& records,
                                            std::string_view codes) {
    // The codes are read once: searching the whole list for each record took
    // quadratic time with many records. A code names record n when it is n
    // written plainly (no sign, no leading zero).
    std::vector<bool> listed(records.size() + 1, false);
    // With ",1,3," the codes are empty, 1, 3 and empty. The last code ends at the end of the text,
    // which sets `from` one past it and stops the loop.
    for (std::size_t from = 0; from <= codes.size();) {
        const std::size_t comma = std::min(codes.find(',', from), codes.size());
        const std::string_view code = codes.substr(from, comma - from);
        from = comma + 1;
        // Nine digits at most keep the number far from overflow; refusing a leading zero also
        // rules out 0, as records count from 1.
        if (code.empty() || code.front() == '0' || code.size() > 9) continue;
        std::size_t number = 0;
        const auto [end, problem] = std::from_chars(code.data(), code.data() + code.size(), number);
        // The whole code must be digits, so "3a" names nothing, and a number beyond the last
        // record is ignored.
        if (problem == std::errc() && end == code.data() + code.size() && number < listed.size()) {
            listed[number] = true;
        }
    }
    std::vector<PartyRecord> selected;
    // Walking the records rather than the codes gives file order and drops duplicates: "3,1,3"
    // yields record 1, then record 3.
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (listed[r + 1]) selected.push_back(records[r]);
    }
    return selected;
}

std::string ApplicationFormText(const ProgramState& state, const FormatSummary& specification,
                                const ApplicationFormInputs& inputs) {
    const bool utility = specification.IsUtilityModel();
    const std::string rightName = Sj(utility ? "実用新案登録" : "特許");
    const std::string creation = Sj(utility ? "考案" : "発明");
    const int statement = state.generation.ganAskChoice[2];
    const int priority = state.generation.ganAskChoice[1];

    FormWriter out;
    out.Line("【書類名】", 6, rightName + Sj("願"));
    out.Line("【整理番号】", 5, inputs.referenceNumber);
    if (statement >= 1 && statement <= 6) {
        const char* text = (utility ? kUtilityStatements : kPatentStatements)[statement];
        // Skips the heading too when the utility table has no wording.
        if (*text != '\0') out.Line("【特記事項】", 5, Sj(text));
    }
    out.Line("【提出日】", 6, SubmissionDateText(inputs.submissionDate));
    // The current form addresses the office without the commissioner's name.
    const bool current = specification.layoutCurrent;
    if (current) {
        out.Line("【あて先】", 6, Sj("特許庁長官殿"));
    } else {
        out.Line("【あて先】", 6,
                 Sj("特許庁長官") + Wb(1) + state.settings.commissionerName + Wb(1) + Sj("殿"));
    }
    if (statement >= 4 && statement <= 6) {
        out.Line(Sj("【原出願の表示】"));
        out.Line("　　【出願番号】", 3);
        out.Line("　　【出願日又は手続補正書提出日】", 1);
    }
    out.Line("【国際特許分類】", 3);
    // Only the older layout carries the title and claim count in the form.
    if (!current) {
        out.Line(Sj("【") + creation + Sj("の名称】") + Wb(4) + specification.inventionTitle);
        out.Line("【請求項の数】", 4, sjis::WideNumText(specification.claimCount));
    }
    out.Line(Sj("【") + creation + Sj("者】"));
    out.Line("　　【住所又は居所】", 1);
    out.Line("　　【氏名】", 5);

    for (const PartyRecord& record : inputs.applicants) WriteApplicant(out, rightName, &record);
    for (const PartyRecord& record : inputs.attorneys) WriteAttorney(out, record);
    // The empty block follows any attorney blocks, since the applicant loop wrote nothing.
    if (inputs.applicants.empty()) WriteApplicant(out, rightName, nullptr);

    if (priority == 1) {
        out.Line(Sj("【パリ条約による優先権等の主張】"));
        out.Line("　　【国名】", 5);
        out.Line("　　【出願日】", 4);
        out.Line("　　【出願番号】", 3);
    } else if (priority == 2) {
        out.Line(Sj("【先の出願に基づく優先権主張】"));
        out.Line("　　【出願番号】", 3);
        out.Line("　　【出願日】", 4);
    }

    out.Line(Sj("【提出物件の目録】"));
    // Tested before the layout, so choice 3 lists the foreign-language documents in either layout.
    if (statement == 3) {
        out.Line("　　【物件名】", 4, Sj("外国語明細書") + Wb(3) + Sj("１"));
        out.Line("　　【物件名】", 4, Sj("外国語図面") + Wb(4) + Sj("１"));
        out.Line("　　【物件名】", 4, Sj("外国語要約書") + Wb(3) + Sj("１"));
    } else if (current) {
        out.Line("　　【物件名】", 4,
                 Sj(utility ? "実用新案登録請求の範囲" : "特許請求の範囲") + Wb(1) + Sj("１"));
        out.Line("　　【物件名】", 4, Sj("明細書") + Wb(1) + Sj("１"));
        out.Line("　　【物件名】", 4, Sj("図面") + Wb(1) + Sj("１"));
        out.Line("　　【物件名】", 4, Sj("要約書") + Wb(1) + Sj("１"));
    } else {
        // Blanks make up for name length: 3 characters plus 3 blanks and 2 plus 4 both give 6, so
        // the counts line up.
        out.Line("　　【物件名】", 4, Sj("明細書") + Wb(3) + Sj("１"));
        out.Line("　　【物件名】", 4, Sj("図面") + Wb(4) + Sj("１"));
        out.Line("　　【物件名】", 4, Sj("要約書") + Wb(3) + Sj("１"));
    }
    // The form closes with the last applicant's tail field; back() needs a non-empty list, hence
    // the test.
    out.Line(inputs.applicants.empty() ? std::string()
                                       : inputs.applicants.back().fields[kFieldTail]);
    return out.Take();
}

void GenerateDocument(ProgramState& state, TaskContext& context, int mode, GanAskDialog& dialog,
                      Date today) {
    if (state.run.fileIndex < 1 || state.run.fileIndex > state.run.FileCount()) return;
    const std::string& specName =
        state.run.fileNames[static_cast<std::size_t>(state.run.fileIndex - 1)];
    // The mode doubles as the pattern kind, so GenerateMode values must match the pattern
    // constants.
    const std::optional<std::string> name = SFNameChange(state, context.ui, specName, mode, false);
    if (!name) return;
    // Stored before branching because CheckApplication and the form writer take the path from the
    // state.
    state.generation.generatedPath = JoinPath(state.run.fileDir, *name);

    // An empty file counts as not yet generated and goes on to the writers below.
    if (FileByteSize(state.generation.generatedPath) > 0) {
        if (mode == kGenerateAbstract) {
            CheckExistingAbstract(context);
        } else {
            CheckApplication(context);
        }
        return;
    }
    if (mode == kGenerateAbstract) {
        GenerateAbstract(context);
    } else {
        GenerateApplicationForm(state, context, dialog, today);
    }
}

}  // namespace kiran
