#include "gui/print_service.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinterInfo>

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
    if (pdfPath_.isEmpty()) {
        // An empty printer dialog would only leave the user guessing.
        if (!dialog_ && QPrinterInfo::availablePrinters().isEmpty()) {
            if (notice_)
                notice_(
                    QStringLiteral("プリンタが見つかりません。\r\n"
                                   "「PDF に保存」で PDF ファイルに書き出せます。"));
            return nullptr;
        }
        if (!ShowDialog()) return nullptr;
    }
    // One canvas per printer: the listing may still point at it between jobs.
    if (!job_) {
        job_ = std::make_unique<PrinterJobCanvas>(*printer_);
        job_->SetDocumentName(documentName_);
        job_->SetJobEnded([this](int pages, bool failed) { JobEnded(pages, failed); });
    }
    return job_.get();
}

void QtPrintService::JobEnded(int pages, bool failed) {
    // A PDF file asked for by name is reported by whoever asked for it.
    if (!notice_ || !pdfPath_.isEmpty()) return;
    if (pages == 0) {
        notice_(QStringLiteral("印刷するものがありませんでした。"));
    } else if (failed) {
        notice_(QStringLiteral("印刷できませんでした。\r\nプリンタの設定を確かめてください。"));
    } else if (printer_->outputFormat() == QPrinter::PdfFormat) {
        notice_(QStringLiteral("%1 頁を [ %2 ] に書き出しました。")
                    .arg(pages)
                    .arg(printer_->outputFileName()));
    } else {
        notice_(QStringLiteral("%1 頁を印刷しました。").arg(pages));
    }
}

}  // namespace kiran::gui
