// The result window's printer: the printer dialog with the old restrictions
// (no print-to-file box, no selection, no page range) and the job it opens.
// A PDF file can stand in for the printer ("PDF に保存" and the tests).
#pragma once

#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>

#include "checks/result_session.h"
#include "gui/printer_canvas.h"

class QWidget;

namespace kiran::gui {

class QtPrintService : public PrintService {
  public:
    explicit QtPrintService(QWidget* dialogParent);

    // Shows the printer dialog (or, with a PDF target, none) and opens a job.
    PrinterCanvas* BeginJob() override;

    // The next jobs go to this PDF file without a dialog, until ClearPdfTarget.
    void SetPdfTarget(const QString& path);
    void ClearPdfTarget();
    bool HasPdfTarget() const { return !pdfPath_.isEmpty(); }

    // Replaces the printer dialog (tests); returns false for Cancel.
    void SetDialogOverride(std::function<bool(QPrinter&)> dialog) { dialog_ = std::move(dialog); }

    // Where the service says that no printer exists and how a job ended.
    void SetNotice(std::function<void(const QString&)> notice) { notice_ = std::move(notice); }
    // The file name for the pages' header lines.
    void SetDocumentName(std::function<QString()> name) { documentName_ = std::move(name); }

    int DialogsShown() const { return dialogsShown_; }
    PrinterJobCanvas* Job() { return job_.get(); }

  private:
    bool ShowDialog();
    void JobEnded(int pages, bool failed);
    QWidget* dialogParent_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PrinterJobCanvas> job_;
    QString pdfPath_;
    std::function<bool(QPrinter&)> dialog_;
    std::function<void(const QString&)> notice_;
    std::function<QString()> documentName_;
    int dialogsShown_ = 0;
};

}  // namespace kiran::gui
