// Printing the listing: every page reaches the paper with its header line, and
// the user is told when there is no printer and how a job ended.
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "common/unicode.h"
#include "gui/print_service.h"
#include "listing/listing.h"
#include "listing/recording_canvas.h"

using namespace kiran;
using namespace kiran::gui;

class PrintingTest : public QObject {
    Q_OBJECT

    // The text of a PDF, pages separated by form feeds; empty without pdftotext.
    static QString PdfText(const QString& pdf) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (tool.isEmpty()) return {};
        QProcess text;
        text.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!text.waitForFinished(20000)) return {};
        return QString::fromUtf8(text.readAllStandardOutput());
    }

  private slots:
    void everyPageIsPrintedWithItsHeader() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
        QtPrintService service(nullptr);
        QStringList notices;
        service.SetNotice([&](const QString& text) { notices << text; });
        service.SetDocumentName([] { return QStringLiteral("long.txt"); });
        service.SetPdfTarget(pdf);
        RecordingCanvas screen;
        Listing listing(screen);
        PrinterCanvas* job = service.BeginJob();
        QVERIFY(job != nullptr);
        listing.StartPrinting(*job);
        const int rowsPerPage = job->PageHeight() / kRowHeight;
        for (int i = 0; i < rowsPerPage * 10; ++i) listing.ListLine(0, "row " + std::to_string(i));
        listing.StopPrinting();
        QVERIFY(!service.Job()->LastJobFailed());
        QVERIFY(screen.texts.empty());  // nothing was left to the screen
        // A file asked for by name is reported by its caller.
        QVERIFY(notices.isEmpty());

        const QString text = PdfText(pdf);
        if (text.isEmpty()) QSKIP("pdftotext is not installed");
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 10);
        for (int i = 0; i < 10; ++i) {
            QVERIFY2(pages[i].contains(QStringLiteral("頁 %1 / 10").arg(i + 1)),
                     qPrintable(pages[i]));
            QVERIFY(pages[i].contains(QStringLiteral("long.txt")));
        }
        QVERIFY(pages[9].contains(QStringLiteral("row %1").arg(rowsPerPage * 10 - 1)));
    }

    void headerNamesTheFileAndTheDate() {
        QPrinter printer;
        PrinterJobCanvas job(printer);
        QString name = QStringLiteral("a.txt");
        job.SetDocumentName([&] { return name; });
        job.DrawText(0, 0, "x", colors::kBlack);
        name = QStringLiteral("b.txt");  // a print-only run goes on with the next file
        job.DrawText(0, job.PageHeight() + kRowHeight, "y", colors::kBlack);
        const QString date = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
        QCOMPARE(job.HeaderOf(0, 2),
                 QStringLiteral("a.txt    ") + date + QStringLiteral("    頁 1 / 2"));
        QVERIFY(job.HeaderOf(1, 2).startsWith(QStringLiteral("b.txt")));
    }

    void noPrinterIsSaidInsteadOfAnEmptyDialog() {
        if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("this machine has a printer");
        QtPrintService service(nullptr);
        QStringList notices;
        service.SetNotice([&](const QString& text) { notices << text; });
        QVERIFY(service.BeginJob() == nullptr);
        QCOMPARE(service.DialogsShown(), 0);
        QCOMPARE(notices.size(), 1);
        QVERIFY(notices[0].startsWith(QStringLiteral("プリンタが見つかりません。")));
    }

    void aPrintedJobIsReported() {
        QTemporaryDir dir;
        QtPrintService service(nullptr);
        QStringList notices;
        service.SetNotice([&](const QString& text) { notices << text; });
        // As a printer dialog that chose a file: the job is told like any other.
        service.SetDialogOverride([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
            return true;
        });
        PrinterCanvas* job = service.BeginJob();
        QVERIFY(job != nullptr);
        job->DrawText(0, 0, "x", colors::kBlack);
        job->DrawText(0, job->PageHeight(), "y", colors::kBlack);
        job->EndJob();
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices[0].startsWith(QStringLiteral("2 頁を")), qPrintable(notices[0]));
        job->EndJob();  // nothing more to print
        QCOMPARE(notices.last(), QStringLiteral("印刷するものがありませんでした。"));
    }
};

QTEST_MAIN(PrintingTest)
#include "printing_qtest.moc"
