#include "checks/support/support_check.h"

#include "checks/support/support_messages.h"
#include "common/unicode.h"
#include "common/width.h"

namespace kiran {
namespace {

namespace msg = support_messages;

enum OptionIndex { kFigures, kLimits, kTerms };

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
         .followsLayout = true},
        {.key = "support-limits",
         .settingsKey = "suplimit=",
         .flag = "support-limits",
         .label = "請求項の数値限定を明細書と照合する",
         .help = "the support check looks for each value a claim limits in the\n"
                 "description (default: the setting, else on under the current layout)",
         .followsLayout = true},
        {.key = "support-terms",
         .settingsKey = "supterms=",
         .flag = "support-terms",
         .label = "請求項の構成要素を明細書と照合する",
         .help = "the support check looks for each element a claim introduces in\n"
                 "the description (default: the setting, else on under the current layout)",
         .followsLayout = true},
    };
}

SupportOptions SupportOptionsOf(const Settings& settings, const FormatSummary& summary) {
    const std::vector<TaskOption> options = SupportTaskOptions();
    const bool current = summary.layoutCurrent;
    return SupportOptions{TaskOptionOn(settings, options[kFigures], current),
                          TaskOptionOn(settings, options[kLimits], current),
                          TaskOptionOn(settings, options[kTerms], current)};
}

MessageCatalogue SupportMessages() {
    using enum MessageKind;
    const auto text = [](const msg::Message& m, std::string_view filled) {
        return std::string(m.before) + std::string(filled) + std::string(m.after);
    };
    return {
        {msg::kFigureNotDrawn.code, kFinding, text(msg::kFigureNotDrawn, ""), "", ""},
        {msg::kFigureNotDescribed.code, kFinding, text(msg::kFigureNotDescribed, ""), "", ""},
        {msg::kFigureMissing.code, kFinding, text(msg::kFigureMissing, "図…"), "", ""},
        {msg::kSelectedFigureMissing.code, kFinding, text(msg::kSelectedFigureMissing, "図…"), "",
         ""},
        {msg::kTableMissing.code, kFinding, text(msg::kTableMissing, "表…"), "", ""},
        {msg::kFormulaMissing.code, kFinding, text(msg::kFormulaMissing, "【数…】"), "", ""},
        {msg::kChemicalMissing.code, kFinding, text(msg::kChemicalMissing, "【化…】"), "", ""},
        {msg::kLimitUnsupported.code, kFinding, "請求項…" + text(msg::kLimitUnsupported, "…"), "",
         ""},
        {msg::kTermUnsupported.code, kFinding, "請求項…" + text(msg::kTermUnsupported, "…"), "",
         ""},
    };
}

void CheckSupport(TaskContext& context) {
    Listing& listing = context.listing;
    listing.SetTask(kSupportTaskName);
    listing.ResetErrorCount();
    context.ui.SetBusy(true);
    const SupportOptions options = SupportOptionsOf(context.state.settings, context.result.summary);
    if (!options.figures && !options.limits && !options.terms) {
        listing.ListLine(0, Sj("（旧様式の書類では調べません。設定で調べることができます）"));
        return;
    }
    const SupportGaps gaps =
        FindSupportGaps(context.result.workFile, context.state.settings.ignoreChar, options);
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
