#include "gui/print_service.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrintDialog>

namespace kiran::gui {

QtPrintService::QtPrintService(QWidget* dialogParent)
    : dialogParent_(dialogParent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

void QtPrintService::SetPdfTarget(const QString& path) {
    pdfPath_ = path;
    job_.reset();
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(path);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    // A file has no unprintable border: the job's own margins are the only ones.
    printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void QtPrintService::ClearPdfTarget() {
    pdfPath_.clear();
    job_.reset();
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
}

bool QtPrintService::ShowDialog() {
    ++dialogsShown_;
    if (dialog_) return dialog_(*printer_);
    QPrintDialog dialog(printer_.get(), dialogParent_);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

PrinterCanvas* QtPrintService::BeginJob() {
    if (pdfPath_.isEmpty() && !ShowDialog()) return nullptr;
    // One canvas per printer: the listing may still point at it between jobs.
    if (!job_) job_ = std::make_unique<PrinterJobCanvas>(*printer_);
    return job_.get();
}

}  // namespace kiran::gui
