// The desktop program: the main window over the core.
#include <QApplication>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/program_state.h"
#include "gui/gui_font.h"
#include "gui/help_viewer.h"
#include "gui/interrupt_quit.h"
#include "gui/main_window.h"
#include "gui/program_style.h"
#include "gui/qt_ui.h"
#include "gui/result_window.h"
#include "gui/translations.h"
#include "session/file_jobs.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("kiran"));
    app.setStyle(new kiran::gui::ProgramStyle);
    app.setFont(kiran::gui::ProgramFont());
    kiran::gui::LoadJapaneseTranslations(app);

    // "--home DIR" chooses the data folder; every other argument is a document.
    std::string home;
    std::vector<std::string> documents;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--home") && i + 1 < args.size()) {
            home = args[++i].toStdString();
        } else {
            documents.push_back(args[i].toStdString());
        }
    }

    kiran::ProgramState state;
    // The window checks one file at a time: its check may use every core.
    state.run.threadsPerFile = kiran::ThreadsPerFile(1);
    state.dataFolder =
        kiran::ResolveDataFolder(home, QApplication::applicationFilePath().toStdString());
    // From here on an interrupt removes the working texts of the run.
    kiran::gui::InterruptQuit interrupts(state.workingTexts);
    kiran::gui::QtUi ui;
    kiran::gui::HelpViewer help;
    kiran::gui::MainWindow window(state, ui, help);
    ui.SetFallbackParent(&window);
    ui.SetRunWindow(&window.Results());
    QObject::connect(&window, &kiran::gui::MainWindow::closedDown, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.Startup(documents);
    return app.exec();
}
