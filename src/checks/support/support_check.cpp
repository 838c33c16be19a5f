/*
 * Runs the support check as one task of a run: it works out which of three parts are on, has
 * FindSupportGaps compare the working text, and lists each gap followed by a count. Unset parts
 * depend on the layout held in the format summary, so the format check must have filled
 * context.result.summary beforehand. The option list, its index enum and SupportOptions share one
 * order: figures, limits, terms. The message catalogue plays no part in the run itself; it gives
 * the wording of each finding with sample texts.
 */
#include "checks/support/support_check.h"

#include "checks/support/support_messages.h"
#include "checks/task_start.h"
#include "common/unicode.h"
#include "common/width.h"

namespace kiran {
namespace {

namespace msg = support_messages;

// Positions in the vector SupportTaskOptions returns. An entry added or moved there needs the same
// change here, or SupportOptionsOf reads another part's setting.
enum OptionIndex { kFigures, kLimits, kTerms };

// Speaks for the errors counted since the last ResetErrorCount, which CheckSupport calls before it
// reports. The colour goes back to black so that later lines do not take on the orange or magenta.
void WriteSummary(Listing& listing) {
    if (listing.ErrorCount() == 0) {
        listing.SetColor(colors::kOrange);
        listing.ListLine(0, Sj("不備はありません"));
    } else {
        listing.SetColor(colors::kMagenta);
        listing.ListLine(0, Sj("不備が") + sjis::NumText(listing.ErrorCount()) + Sj("個 あります"));
    }
    listing.SetColor(colors::kBlack);
}

}  // namespace

std::vector<TaskOption> SupportTaskOptions() {
    return {
        {.key = "support-figures",
         .settingsKey = "supfigur=",
         .flag = "support-figures",
         .label = "図・表・数式の記載と引用を照合する",
         .help = "the support check compares the figures described, drawn and\n"
                 "cited, and the tables and formulas cited (default: the\n"
                 "setting, else on under the current layout)",
         .followsLayout = true,
         .accessKey = "Z",
         .tip = "説明・図面・引用の図番号、表・数式の番号が合っているか調べます"},
        {.key = "support-limits",
         .settingsKey = "suplimit=",
         .flag = "support-limits",
         .label = "請求項の数値限定を明細書と照合する",
         .help = "the support check looks for each value a claim limits in the\n"
                 "description (default: the setting, else on under the current layout)",
         .followsLayout = true,
         .accessKey = "S",
         .tip = "請求項の数値と単位が明細書に書かれているか調べます"},
        {.key = "support-terms",
         .settingsKey = "supterms=",
         .flag = "support-terms",
         .label = "請求項の構成要素を明細書と照合する",
         .help = "the support check looks for each element a claim introduces in\n"
                 "the description (default: the setting, else on under the current layout)",
         .followsLayout = true,
         .accessKey = "Y",
         .tip = "請求項の構成要素の名前が明細書に書かれているか調べます"},
    };
}

// With a summary still at its defaults, the unset options would follow a layout that was not read
// from the document.
SupportOptions SupportOptionsOf(const Settings& settings, const FormatSummary& summary) {
    const std::vector<TaskOption> options = SupportTaskOptions();
    const bool current = summary.layoutCurrent;
    return SupportOptions{TaskOptionOn(settings, options[kFigures], current),
                          TaskOptionOn(settings, options[kLimits], current),
                          TaskOptionOn(settings, options[kTerms], current)};
}

// The two samples of an entry differ in the point the rule turns on. For a missing table, 表２ is
// read as a citation, while 表面 has no digit after 表 and cites nothing; for a missing chemical
// formula, 【化１】 cites one and the 化 in 酸化 does not.
MessageCatalogue SupportMessages() {
    using enum MessageKind;
    // Puts a placeholder where a real finding has its own words: 図… goes between the before and
    // after parts of the message.
    const auto text = [](const msg::Message& m, std::string_view filled) {
        return std::string(m.before) + std::string(filled) + std::string(m.after);
    };
    return {
        {msg::kFigureNotDrawn.code, kFinding, text(msg::kFigureNotDrawn, ""),
         "【図面の簡単な説明】\n【図３】変形例に係る継手部の拡大斜視図である。",
         "　図２に示すように、ピン１７は支持片１６を貫通する。"},
        {msg::kFigureNotDescribed.code, kFinding, text(msg::kFigureNotDescribed, ""),
         "head|【書類名】図面\n【図３】", "head|【書類名】図面\n【図１】"},
        {msg::kFigureMissing.code, kFinding, text(msg::kFigureMissing, "図…"),
         "　図５に示すように、支持片１６は樹脂からなる。",
         "　図１～図２に示すように、支持片１６は樹脂からなる。"},
        {msg::kSelectedFigureMissing.code, kFinding, text(msg::kSelectedFigureMissing, "図…"),
         "abstract|【選択図】図５", "abstract|【選択図】図１"},
        {msg::kTableMissing.code, kFinding, text(msg::kTableMissing, "表…"),
         "　支持片１６の寸法を表２に示す。", "　支持片１６の表面は平滑である。"},
        {msg::kFormulaMissing.code, kFinding, text(msg::kFormulaMissing, "【数…】"),
         "　間隔Ｄは、【数２】により定められる。", "　間隔Ｄは、【数１】により定められる。"},
        {msg::kChemicalMissing.code, kFinding, text(msg::kChemicalMissing, "【化…】"),
         "　支持片１６の樹脂は、【化１】で表される。", "　支持片１６の樹脂は、酸化に強い。"},
        {msg::kLimitUnsupported.code, kFinding, "請求項…" + text(msg::kLimitUnsupported, "…"),
         "claims|【請求項４】\n　前記支持片の厚さが２．５ｍｍ以下である、請求項１に記載の折り畳み"
         "傘の骨組構造。",
         "claims|【請求項４】\n　前記支持片の間隔が前記受骨の厚さ以上である、請求項１に記載の折り"
         "畳み傘の骨組構造。"},
        {msg::kTermUnsupported.code, kFinding, "請求項…" + text(msg::kTermUnsupported, "…"),
         "claims|【請求項４】\n　前記中棒の下端に設けられたストラップを備える、請求項１に記載の折"
         "り畳み傘の骨組構造。",
         "claims|【請求項４】\n　前記受骨を前記支持片に連結するピンを備える、請求項１に記載の折り"
         "畳み傘の骨組構造。"},
    };
}

// Sets the task name and resets the count even when all parts are off, then leaves before any line
// is listed. Busy is switched on here but not off; ResultSession::RunTasks does that when the file
// is done.
void CheckSupport(TaskContext& context) {
    Listing& listing = context.listing;
    listing.SetTask(kSupportTaskName);
    listing.ResetErrorCount();
    const SupportOptions options = SupportOptionsOf(context.state.settings, context.result.summary);
    // The old layout's listings stay as they were unless a part is asked for.
    if (!options.figures && !options.limits && !options.terms) return;
    context.ui.SetBusy(true);
    WriteOwnTaskStart(context, kSupportTaskName);
    const SupportGaps gaps =
        FindSupportGaps(context.result.workFile, context.state.settings.ignoreChar, options);
    // Returns without a summary: the count is no proof that nothing is wrong when the text was not
    // read to its end.
    if (gaps.readFailed) {
        // Only this task's part is lost; the run goes on.
        listing.ListLine(0, Sj("作業ファイルを読めませんでした"));
        return;
    }
    for (const SupportFinding& f : gaps.findings) {
        listing.ReportLine(f.code, f.message, f.kind, f.layoutLine);
        listing.Refresh();
    }
    WriteSummary(listing);
}

}  // namespace kiran
