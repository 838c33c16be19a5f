#include "checks/renumber/renumber.h"

#include "checks/renumber/renumber_current.h"
#include "checks/renumber/renumber_messages.h"
#include "checks/renumber/renumberer.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/line_reader.h"

namespace kiran {
namespace {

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

// A refusal or failure: listed in red and counted, so that the run's exit
// status and report show it.
void WriteProblem(TaskContext& context, const std::string& message) {
    Listing& listing = context.listing;
    listing.SetColor(colors::kRed);
    listing.ListLine(0, message);
    listing.CountFinding(renumber_codes::kFailed, message);
    listing.SetColor(colors::kBlack);
}

std::string StartProblem(RewriteStart start, const DocumentRewrite& rewrite) {
    const std::string name = Sj("[ ") + Utf8ToSjis(rewrite.Document()) + Sj(" ]");
    switch (start) {
        case RewriteStart::kLink:
            return Sj("文書 ") + name + Sj(" はシンボリックリンクですので、番号振りを中止します");
        case RewriteStart::kInUse:
            return Sj("文書 ") + name + Sj(" は他で番号振り中ですので、番号振りを中止します");
        default:
            return Sj("バックアップファイルを作成できませんので、番号振りを中止します");
    }
}

}  // namespace

void RenumberParagraphs(TaskContext& context) { RenumberParagraphs(context, RenumberFaults{}); }

void RenumberParagraphs(TaskContext& context, RenumberFaults faults) {
    Listing& listing = context.listing;
    listing.SetTask(kRenumberTaskName);
    listing.ResetErrorCount();
    context.ui.SetBusy(true);
    context.result.renumberDone = false;

    DocumentRewrite rewrite(context.result.workFile);
    const RewriteStart start = rewrite.Start(faults.backup);
    if (rewrite.LeftOversRemoved() > 0) {
        listing.ListLine(0, Sj("前回中断した番号振りの作業ファイルを削除しました"));
    }
    if (start != RewriteStart::kReady) {
        WriteProblem(context, StartProblem(start, rewrite));
        return;
    }

    LineReader reader;
    SafeSave save(rewrite.Document(), faults.document);
    // The document stays as it is (and locked) until the new text replaces it.
    if (!reader.Open(rewrite.Document()) || !save.Ok()) {
        WriteProblem(context, Sj("番号振りの書き込みに失敗しましたので、文書を元に戻しました"));
        return;
    }
    SavedLineSink sink(save);

    const RenumberWords words;
    // The format check of this file decided the layout.
    const RenumberRules rules = context.result.summary.layoutCurrent ? CurrentLayoutRenumberRules()
                                                                     : OldLayoutRenumberRules();
    ParagraphRenumberer renumberer(words, rules, listing, sink, context.state.settings.ignoreChar,
                                   context.state.run.Task(kTaskNewNumbers));
    std::string line;
    while (sink.Ok() && reader.ReadLine(line)) renumberer.Line(std::move(line));
    const bool readAll = !reader.Failed() && reader.AtEnd();
    reader.Close();
    if (!readAll || !rewrite.Replace(save)) {
        WriteProblem(context, Sj("番号振りの書き込みに失敗しましたので、文書を元に戻しました"));
        return;
    }
    context.result.renumberDone = renumberer.Changed();
    if (renumberer.TooManyParagraphs()) {
        // The layout's numbers repeat from here on: never left unsaid.
        WriteProblem(context, Sj("段落が") + sjis::NumText(rules.largestNumber) +
                                  Sj("を超えましたので、段落番号が重複しています"));
    }
    WriteClosing(context, renumberer);
}

}  // namespace kiran
