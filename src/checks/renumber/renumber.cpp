#include "checks/renumber/renumber.h"

#include "checks/renumber/renumber_current.h"
#include "checks/renumber/renumberer.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/line_reader.h"

namespace kiran {
namespace {

constexpr int kRuleLength = 50;

void WriteHeading(TaskContext& context) {
    Listing& listing = context.listing;
    listing.SetColor(colors::kDarkRed);
    if (!context.state.run.Task(kTaskFormatCheck) && !context.state.run.Task(kTaskNumeralCheck)) {
        listing.ClearListing();
    } else {
        listing.ListLine(0, "");
        listing.ListTaskRule(kRuleLength);
    }
    listing.SetColor(colors::kPurple);
    listing.ListLine(0, "");
    listing.ListLine(0, Sj("番号振り - [ ") + context.CurrentFileName() + " ]");
    listing.ListLine(0, "");
    listing.Refresh();
    listing.SetColor(colors::kBlack);
}

void WriteClosing(TaskContext& context, const ParagraphRenumberer& renumberer) {
    Listing& listing = context.listing;
    if (!renumberer.Changed()) {
        listing.ListLine(0, Sj("番号振りを行う必要がありませんでした"));
        return;
    }
    if (renumberer.LineBroken()) {
        listing.ListLine(0, Sj("【？？？】の前に改行を入れました。再度チェックが必要です"));
    }
    listing.ListLine(0, Sj("段落番号を振り、") +
                            sjis::NumText(context.result.summary.paragraphCount) + Sj("から") +
                            sjis::NumText(renumberer.LastNumber()) + Sj("にしました"));
}

void WriteFailure(TaskContext& context, const DocumentRewrite& rewrite, bool restored) {
    Listing& listing = context.listing;
    listing.SetColor(colors::kRed);
    if (restored) {
        listing.ListLine(0, Sj("番号振りの書き込みに失敗しましたので、文書を元に戻しました"));
    } else {
        listing.ListLine(0, Sj("番号振りの書き込みに失敗しました。元の文書は [ ") +
                                Utf8ToSjis(rewrite.Backup()) + Sj(" ] にあります"));
    }
    listing.SetColor(colors::kBlack);
}

}  // namespace

void RenumberParagraphs(TaskContext& context) { RenumberParagraphs(context, OpenDocumentSink); }

void RenumberParagraphs(TaskContext& context, const DocumentSinkOpener& openSink) {
    Listing& listing = context.listing;
    listing.SetTask(kRenumberTaskName);
    listing.ResetErrorCount();
    context.ui.SetBusy(true);
    context.result.renumberDone = false;
    WriteHeading(context);

    DocumentRewrite rewrite(context.result.workFile);
    if (!rewrite.MakeBackup()) {
        listing.ListLine(0, Sj("バックアップファイルを作成できませんので、番号振りを中止します"));
        return;
    }

    LineReader reader;
    std::unique_ptr<DocumentSink> sink;
    if (reader.Open(rewrite.Backup())) sink = openSink(rewrite.Staging());
    if (!sink) {
        WriteFailure(context, rewrite, rewrite.Restore());
        return;
    }

    const RenumberWords words;
    // The format check of this file decided the layout.
    const RenumberRules rules = context.result.summary.layoutCurrent ? CurrentLayoutRenumberRules()
                                                                     : OldLayoutRenumberRules();
    ParagraphRenumberer renumberer(words, rules, listing, *sink, context.state.settings.ignoreChar,
                                   context.state.run.Task(kTaskNewNumbers));
    std::string line;
    while (sink->Ok() && reader.ReadLine(line)) renumberer.Line(std::move(line));
    const bool readAll = !reader.Failed() && reader.AtEnd();
    reader.Close();
    const bool written = sink->Finish() && readAll;
    if (!written || !rewrite.Commit()) {
        WriteFailure(context, rewrite, rewrite.Restore());
        return;
    }
    context.result.renumberDone = renumberer.Changed();
    WriteClosing(context, renumberer);
}

}  // namespace kiran
