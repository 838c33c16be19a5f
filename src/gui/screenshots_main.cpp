// Takes a picture of each window over the bundled sample: the main window, the
// file dialog, the settings window, the result window with a claims diagram and
// the generation dialog. Usage: kiran_screenshots OUTPUT_FOLDER [EXAMPLES_FOLDER]
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <iostream>

#include "common/unicode.h"
#include "forms/gan_ask_model.h"
#include "gui/document_view.h"
#include "gui/file_dialog.h"
#include "gui/find_bar.h"
#include "gui/findings_panel.h"
#include "gui/generation_dialog.h"
#include "gui/gui_font.h"
#include "gui/help_viewer.h"
#include "gui/listing_widget.h"
#include "gui/main_window.h"
#include "gui/program_style.h"
#include "gui/result_window.h"
#include "gui/settings_window.h"
#include "gui/tip_box.h"
#include "gui/translations.h"

namespace {

// Messages go to the console: a picture run must never wait for a click.
class ConsoleUi : public kiran::Ui {
  public:
    // Both strings arrive as Shift-JIS bytes and become UTF-8 for the console. They go to stderr,
    // which keeps them apart from the list of pictures on stdout.
    void ShowMessage(std::string_view title, std::string_view text) override {
        std::cerr << kiran::SjisToUtf8(title) << ": " << kiran::SjisToUtf8(text) << "\n";
    }
    // The question is printed like a message and answered with no at once, so a step that asks
    // takes its declined path.
    bool AskYesNo(std::string_view title, std::string_view text) override {
        ShowMessage(title, text);
        return false;
    }
    void ProcessEvents() override { QCoreApplication::processEvents(); }
};

// Returns false when the picture cannot be written. The caller gathers the results with &=, so one
// failure does not stop the later pictures.
bool Save(QWidget& window, const QDir& out, const char* name) {
    window.show();
    window.raise();
    // Handling the show and layout events can post further events, so several passes run before
    // the grab; a single pass could catch a half laid out window.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    const QString path = out.filePath(QString::fromLatin1(name));
    const bool ok = window.grab().save(path);
    std::cout << (ok ? "wrote " : "could not write ") << path.toStdString() << " ("
              << window.width() << "x" << window.height() << ")\n";
    return ok;
}

// Stores the text as Shift-JIS. The file is opened without the Text flag, so the CR LF inside the
// records is written unchanged on every platform.
void WriteFile(const QString& path, const std::string& utf8) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::fromStdString(kiran::Utf8ToSjis(utf8)));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setStyle(new kiran::gui::ProgramStyle);
    app.setFont(kiran::gui::ProgramFont());
    kiran::gui::LoadJapaneseTranslations(app);
    if (argc < 2) {
        std::cerr << "usage: kiran_screenshots OUTPUT_FOLDER [EXAMPLES_FOLDER]\n";
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    out.mkpath(QStringLiteral("."));
    const QString examples =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(KIRAN_EXAMPLES);

    // A scratch data folder with two party records and a copy of the sample.
    QTemporaryDir home;
    const QString docs = home.filePath(QStringLiteral("docs"));
    QDir().mkpath(docs);
    QFile::copy(examples + QStringLiteral("/umbrella.txt"), docs + QStringLiteral("/umbrella.txt"));
    WriteFile(
        home.filePath(QStringLiteral("kiran-g.txt")),
        "1\t1\t000000001\t100-0001\t東京都千代田区霞が関１－１\t株式会社見本\t03-0000-0000\t\r\n");
    WriteFile(home.filePath(QStringLiteral("kiran-b.txt")),
              "1\t1\t100000001\t\t東京都港区虎ノ門１－１\t弁理士　見本　太郎\t03-1111-1111\t\r\n");

    kiran::ProgramState state;
    state.dataFolder = home.path().toStdString();
    ConsoleUi ui;
    kiran::gui::HelpViewer help;
    kiran::gui::MainWindow main(state, ui, help);
    main.Startup({});
    state.run.fileDir = docs.toStdString();
    state.run.fileNames = {"umbrella.txt"};
    state.run.fileListText = "umbrella.txt ";
    main.RefreshSelection();
    for (int task : {kiran::kTaskFormatCheck, kiran::kTaskNumeralCheck, kiran::kTaskClaims}) {
        main.TaskBox(task)->setChecked(true);
    }
    bool ok = Save(main, out, "main-window.png");
    main.Tips().ShowFor(main.findChild<QPushButton*>(QStringLiteral("ComFileIO")));
    ok &= Save(main, out, "main-window-tip.png");
    main.Tips().Hide();

    kiran::gui::FileSelectionDialog files(state, ui, help);
    if (files.FileList()->count() > 0) files.FileList()->item(0)->setSelected(true);
    ok &= Save(files, out, "file-dialog.png");
    files.hide();

    kiran::gui::SettingsWindow settings(state, ui, help, {});
    ok &= Save(settings, out, "settings-form.png");  // the page it opens on
    settings.Tabs()->setCurrentIndex(3);
    settings.MoveRecord(kiran::kApplicants, false);
    ok &= Save(settings, out, "settings-parties.png");
    settings.Tabs()->setCurrentIndex(1);
    ok &= Save(settings, out, "settings-checks.png");
    settings.Tabs()->setCurrentIndex(2);
    ok &= Save(settings, out, "settings-files.png");
    settings.hide();

    main.StartRun();
    kiran::gui::ResultWindow& result = main.Results();
    result.showNormal();
    result.resize(QSize(1000, 720).boundedTo(result.screen()->availableGeometry().size()));
    ok &= Save(result, out, "result-window.png");
    // The diagram sits below the format check and the numeral check.
    const int diagramTop = [&] {
        const auto& lines = result.Pct().Rows().Lines();
        if (lines.empty()) return 0;
        int top = lines.front().y1;
        for (const auto& line : lines)
            top = std::min({top, static_cast<int>(line.y1), static_cast<int>(line.y2)});
        return static_cast<int>(result.Pct().Metrics().Y(top)) - 120;
    }();
    result.PctBase().verticalScrollBar()->setValue(diagramTop);
    ok &= Save(result, out, "result-diagram.png");

    // The findings panel with a finding chosen: the listing and the view show it.
    result.Panel().ChooseShownRow(std::min(3, result.Panel().ShownCount() - 1));
    ok &= Save(result, out, "result-findings.png");
    result.DocView().hide();

    // A finding opened in the document view, with a find in progress.
    for (int row = 0; row < result.Pct().Rows().RowCount(); ++row) {
        if (result.OpenDocumentAt(row)) {
            result.Pct().ScrollToRow(std::max(0, row - 5));
            result.Pct().SetSelection({{row, 0}, {row + 1, 0}});
            break;
        }
    }
    result.Finder().Open();
    result.Finder().Field()->setText(QStringLiteral("外管"));
    ok &= Save(result, out, "result-document.png");
    result.Finder().hide();
    result.DocView().hide();

    // A long listing: the end of it is its last row.
    {
        kiran::Listing& listing = result.TheListing();
        for (int i = 0; i < 20000; ++i)
            listing.ReportLine("format/paragraph-gap", kiran::Sj("段落番号が連続していません"),
                               kiran::Sj("０００３"), i + 1);
        listing.Refresh();
        result.Pct().ScrollKey(Qt::Key_End, Qt::ControlModifier);
        ok &= Save(result, out, "result-long-listing.png");
    }

    state.generation.generatedPath = (docs + QStringLiteral("/umbrellaG.txt")).toStdString();
    kiran::GanAskModel model(state, kiran::FormatSummary{}, kiran::TodayLocal());
    kiran::gui::GenerationDialog ganAsk(ui, help);
    ganAsk.Fill(model);
    ganAsk.adjustSize();
    ok &= Save(ganAsk, out, "generation-dialog.png");

    help.ShowTopic(kiran::gui::kHelpMainWindow);
    ok &= Save(*help.Window(), out, "help.png");

    main.QuitFromMenu();
    return ok ? 0 : 1;
}
