#include "checks/renumber/renumber.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "checks/renumber/docx_renumber.h"
#include "checks/renumber/renumber_current.h"
#include "checks/renumber/renumber_messages.h"
#include "checks/renumber/renumber_reports.h"
#include "checks/renumber/renumberer.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/alternate_name.h"
#include "document/docx_input.h"
#include "document/line_reader.h"
#include "document/unicode_input.h"

namespace kiran {
namespace {

void WriteClosing(TaskContext& context, const ParagraphRenumberer& renumberer) {
    Listing& listing = context.listing;
    if (!renumberer.Changed()) {
        listing.ListLine(0, Sj("番号振りを行う必要がありませんでした"));
        return;
    }
    // A Word document's paragraphs are never split.
    if (renumberer.LineBroken() && !context.result.docxInput) {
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
        case RewriteStart::kBackupInUse:
            return Sj("バックアップファイル名 [ ") + Utf8ToSjis(rewrite.Backup()) +
                   Sj(" ] が同じ文書 [ ") + Utf8ToSjis(rewrite.HeldBy()) +
                   Sj(" ] が他で番号振り中ですので、番号振りを中止します");
        default:
            return Sj("バックアップファイルを作成できませんので、番号振りを中止します");
    }
}

RenumberRules RulesOf(const TaskContext& context) {
    // The format check of this file decided the layout.
    return context.result.summary.layoutCurrent ? CurrentLayoutRenumberRules()
                                                : OldLayoutRenumberRules();
}

// A number the layout cannot write is never written: the renumbering stops
// there with a counted finding, and the document stays as it was.
bool StoppedForTooMany(TaskContext& context, const ParagraphRenumberer& renumberer,
                       const RenumberRules& rules, const RenumberReports& reports) {
    if (!renumberer.TooManyParagraphs()) return false;
    reports.ListUnchanged(context.listing);
    WriteProblem(context, Sj("段落が") + sjis::NumText(rules.largestNumber) +
                              Sj("を超えますので、番号振りを中止しました。文書は元のままです"));
    return true;
}

// The working text as the conversion wrote it from the package `bytes`, or
// nothing when the package no longer gives that text.
std::unique_ptr<DocxBody> BodyAsRead(std::string_view bytes, const std::string& workFile) {
    DocxFault fault = DocxFault::kNone;
    std::optional<DocxPackage> package = DocxPackage::OpenBytes(bytes, fault);
    std::unique_ptr<DocxBody> body = package ? ReadDocxBody(*package, fault) : nullptr;
    if (!body) return nullptr;
    std::ostringstream text;
    UnicodeSource unicode;
    DocxSource source;
    std::ifstream working(workFile, std::ios::binary);
    const std::string asRead((std::istreambuf_iterator<char>(working)),
                             std::istreambuf_iterator<char>());
    if (!WriteDocxWorkingText(*body, text, unicode, source) || text.str() != asRead) return nullptr;
    return body;
}

// A Word document: the renumbering reads the working text and its number
// lines become changes inside the document, which is rewritten only when a
// number changed, through the same locked rewrite with its backup.
void RenumberWordDocument(TaskContext& context, RenumberFaults faults) {
    Listing& listing = context.listing;
    LineReader reader;
    if (!reader.Open(context.result.workFile)) {
        WriteProblem(context, Sj("番号振りの書き込みに失敗しましたので、文書を元に戻しました"));
        return;
    }
    RenumberWords words;
    // The paragraph stays whole: its tag waits, as it does in a text.
    words.textBeforeTag =
        Sj("【？？？】の前にスペース以外の文字がありますので、この段落番号は振って"
           "いません。再度チェックが必要です");
    const RenumberRules rules = RulesOf(context);
    DocxEditSink edits;
    RenumberReports reports;
    ParagraphRenumberer renumberer(words, rules, reports, edits, context.state.settings.ignoreChar,
                                   context.state.run.Task(kTaskNewNumbers));
    std::string line;
    while (!renumberer.TooManyParagraphs() && reader.ReadLine(line)) {
        edits.NextLine();
        renumberer.Line(std::move(line));
    }
    const bool readAll = !reader.Failed() && reader.AtEnd();
    reader.Close();
    if (StoppedForTooMany(context, renumberer, rules, reports)) return;
    const std::string failed = Sj("番号振りの書き込みに失敗しましたので、文書を元に戻しました");
    // The document stays as it was: only what is true of it is listed.
    const auto fail = [&](const std::string& problem) {
        reports.ListUnchanged(listing);
        WriteProblem(context, problem);
    };
    if (!readAll) {
        fail(failed);
        return;
    }
    if (renumberer.Changed()) {
        DocumentRewrite rewrite(context.result.sourceFile,
                                DocxBackupName(context.result.sourceFile));
        const RewriteStart start = rewrite.Start(faults.backup);
        if (rewrite.LeftOversRemoved() > 0) {
            listing.ListLine(0, Sj("前回中断した番号振りの作業ファイルを削除しました"));
        }
        if (start != RewriteStart::kReady) {
            fail(StartProblem(start, rewrite));
            return;
        }
        const std::optional<std::string> bytes =
            ReadWholeFile(rewrite.Document(), DocxLimits{}.maxPackageBytes);
        std::unique_ptr<DocxBody> body =
            bytes ? BodyAsRead(*bytes, context.result.workFile) : nullptr;
        if (!body) {
            fail(Sj("文書 [ ") + Utf8ToSjis(rewrite.Document()) +
                 Sj(" ] は読み込んだ後に変更されていますので、番号振りを"
                    "中止します"));
            return;
        }
        std::optional<std::string> package;
        if (ApplyNumberEdits(*body, edits.Edits())) {
            package =
                RewriteDocxPackage(*bytes, {{std::string(kDocxBodyPart), SaveDocxBody(*body)}});
        }
        SafeSave save(rewrite.Document(), faults.document);
        if (!package || !save.Write(*package) || !rewrite.Replace(save)) {
            fail(failed);
            return;
        }
        context.result.renumberDone = true;
        context.result.docxInput->readFrom = rewrite.Backup();
    }
    reports.ListAll(listing);
    WriteClosing(context, renumberer);
}

}  // namespace

void RenumberParagraphs(TaskContext& context) { RenumberParagraphs(context, RenumberFaults{}); }

void RenumberParagraphs(TaskContext& context, RenumberFaults faults) {
    Listing& listing = context.listing;
    listing.SetTask(kRenumberTaskName);
    listing.ResetErrorCount();
    context.ui.SetBusy(true);
    context.result.renumberDone = false;
    if (context.result.docxInput) {
        RenumberWordDocument(context, faults);
        return;
    }
    const UnicodeSource& unicode = context.result.unicodeInput;
    if (unicode.form != UnicodeForm::kNone && unicode.invalidCount > 0) {
        // Written back, those bytes would be lost: the document is left as it is.
        WriteProblem(context, Sj("文書 [ ") + Utf8ToSjis(context.result.sourceFile) +
                                  Sj(" ] には ") + UnicodeFormName(unicode.form) +
                                  Sj(" として読めないバイトがありますので、番号振りを中止します"));
        return;
    }

    DocumentRewrite rewrite(context.result.workFile);
    // The backup waits for the first change: an unchanged document needs none.
    const RewriteStart start = rewrite.Lock(faults.backup);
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
    SameBytes same(rewrite.Document());
    SavedLineSink sink(save, &same, [&rewrite] { return rewrite.MakeBackup(); });

    const RenumberWords words;
    const RenumberRules rules = RulesOf(context);
    RenumberReports reports;
    ParagraphRenumberer renumberer(words, rules, reports, sink, context.state.settings.ignoreChar,
                                   context.state.run.Task(kTaskNewNumbers));
    std::string line;
    while (sink.Ok() && !renumberer.TooManyParagraphs() && reader.ReadLine(line)) {
        renumberer.Line(std::move(line));
    }
    const bool readAll = !reader.Failed() && reader.AtEnd();
    reader.Close();
    const auto stoppedForBackup = [&] {
        if (sink.BackupFailed())
            WriteProblem(context, StartProblem(RewriteStart::kNoBackup, rewrite));
        return sink.BackupFailed();
    };
    if (stoppedForBackup() || StoppedForTooMany(context, renumberer, rules, reports)) return;
    if (readAll && same.Same()) {
        // The new text is the document byte for byte: neither it nor its time changes, and no
        // backup is made.
        reports.ListAll(listing);
        WriteClosing(context, renumberer);
        return;
    }
    if (readAll) sink.Finish();
    if (stoppedForBackup()) return;
    if (!readAll || !sink.Ok() || !rewrite.Replace(save)) {
        reports.ListUnchanged(listing);
        WriteProblem(context, Sj("番号振りの書き込みに失敗しましたので、文書を元に戻しました"));
        return;
    }
    context.result.renumberDone = renumberer.Changed();
    reports.ListAll(listing);
    WriteClosing(context, renumberer);
}

}  // namespace kiran
