// Ctrl-C, SIGTERM and SIGHUP in the desktop program: the event loop removes
// the run's working texts, and only those, before the program ends.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/help_viewer.h"
#include "gui/interrupt_quit.h"
#include "gui/main_window.h"
#include "gui_test_support.h"

using namespace kiran;
using namespace kiran::gui;
using kiran::gui::testing::RecordingUi;
using kiran::gui::testing::ScratchState;

namespace {

// The stream is a temporary, closed at the end of the statement, so the bytes can be read or run
// by the next line.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A missing file gives an empty string, so a comparison with the expected text fails instead of
// throwing.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A process that has ended but is not yet reaped.
bool Zombie(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    return !(stat >> pidText >> name >> state) || state == "Z" || state == "X";
}

// Serves the window events while a converter runs, as the program's own Ui does.
class PumpingUi : public RecordingUi {
  public:
    // Timers and signal callbacks can run only when events are served. The 10 ms limit hands
    // control back to the waiting run.
    void ProcessEvents() override {
        RecordingUi::ProcessEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};

}  // namespace

class InterruptTest : public QObject {
    Q_OBJECT

  private slots:
    void eachSignalRemovesOnlyTheRunsWorkingTexts() {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            ScratchState scratch;
            const std::string own = scratch.Path("SPEC.$$$");
            const std::string users = scratch.Path("NOTES.$$$");  // not written by the run
            WriteFile(own, "working text");
            WriteFile(users, "the user's own file");
            // Only this path is registered. The other file has the same extension, so removal by
            // pattern would be caught.
            scratch.state.workingTexts.Add(own);
            int ended = 0;
            bool goneWhenEnded = false;
            {
                const InterruptQuit interrupts(scratch.state.workingTexts, [&](int taken) {
                    ended = taken;
                    goneWhenEnded = !std::filesystem::exists(own);
                });
                ::raise(signal);
                // The callback comes through the event loop, which this macro keeps running until
                // the value matches or the time is up.
                QTRY_COMPARE(ended, signal);
            }
            QVERIFY(goneWhenEnded);
            QCOMPARE(ReadFile(users), std::string("the user's own file"));
            QVERIFY(scratch.state.workingTexts.Paths().empty());
        }
        // The handling there was before comes back.
        struct sigaction ignore {};
        // SIG_IGN differs from the default action, so a destructor that merely reset SIGHUP to the
        // default would fail here.
        ignore.sa_handler = SIG_IGN;
        struct sigaction before {};
        ::sigaction(SIGHUP, &ignore, &before);
        {
            const InterruptQuit interrupts(WorkingTexts{}, [](int) {});
        }
        struct sigaction after {};
        ::sigaction(SIGHUP, nullptr, &after);
        QVERIFY(after.sa_handler == SIG_IGN);
        ::sigaction(SIGHUP, &before, nullptr);
    }

    // Each way of ending while the main window's run waits for the Ichitaro
    // converter: the converter and the helper it started end, and its working
    // text goes.
    void endingDuringAConversionEndsTheConverterAndItsText() {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP, 0}) {  // 0: the window is closed
            ScratchState scratch;
            PumpingUi ui;
            HelpViewer help;
            MainWindow main(scratch.state, ui, help);
            main.Startup({});
            const std::string converter = scratch.Path("JSTXT.EXE");
            const std::string pidFile = scratch.Path("converter.pid");
            WriteFile(converter, "#!/bin/sh\necho converted > \"$2\"\nsleep 60 &\necho $$ $! > '" +
                                     pidFile + ".tmp'\nmv '" + pidFile + ".tmp' '" + pidFile +
                                     "'\nexec sleep 60\n");
            ::chmod(converter.c_str(), 0700);
            WriteFile(scratch.Path("SPEC.JSW"), "ichitaro document");
            ProgramState& state = scratch.state;
            state.settings.jstxPath = converter;
            state.run.fileDir = state.dataFolder;
            state.run.fileNames = {"SPEC.JSW"};
            state.run.fileListText = "SPEC.JSW ";
            main.RefreshSelection();
            for (int i = 0; i < 8; ++i) main.TaskBox(i)->setChecked(i == kTaskFormatCheck);

            std::string working;  // in the run's folder, known once the conversion started
            pid_t program = 0;
            pid_t helper = 0;
            bool textWhileConverting = false;
            bool goneWhenEnded = false;
            int ended = -1;
            InterruptQuit interrupts(state.workingTexts, [&](int taken) {
                ended = taken;
                goneWhenEnded = !std::filesystem::exists(working);
            });
            connect(&main, &MainWindow::closedDown, &interrupts, &InterruptQuit::WindowClosed);
            QTimer converting;
            connect(&converting, &QTimer::timeout, [&] {
                if (program != 0 || !std::filesystem::exists(pidFile)) return;
                std::istringstream pids(ReadFile(pidFile));
                pids >> program >> helper;
                working = state.workingTexts.RunFolder(state.dataFolder) + "/SPEC.$$$";
                textWhileConverting = std::filesystem::exists(working);
                if (signal != 0) {
                    ::raise(signal);
                } else {
                    main.close();
                }
            });
            converting.start(10);
            main.StartRun();
            QCOMPARE(ended, signal);
            QVERIFY(textWhileConverting);
            QVERIFY(goneWhenEnded);
            // Ended by the cleanup itself, helper and all.
            QTRY_VERIFY(::kill(helper, 0) != 0 || Zombie(helper));
            QTRY_VERIFY(::kill(program, 0) != 0 || Zombie(program));
            QCOMPARE(ReadFile(scratch.Path("SPEC.JSW")), std::string("ichitaro document"));
        }
    }
};

QTEST_MAIN(InterruptTest)
#include "interrupt_qtest.moc"
