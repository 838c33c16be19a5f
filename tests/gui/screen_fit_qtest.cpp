// Every window fits a 1280×720 screen at 200 % scaling (640×360 logical
// pixels): its least size leaves room for the frame, and a window shown
// larger than its screen is made to fit.
#include <QScreen>
#include <QtTest>

#include "gui/file_dialog.h"
#include "gui/generation_dialog.h"
#include "gui/help_viewer.h"
#include "gui/main_window.h"
#include "gui/result_window.h"
#include "gui/screen_fit.h"
#include "gui/settings_window.h"
#include "gui_test_support.h"

using namespace kiran;
using namespace kiran::gui;
using kiran::gui::testing::RecordingUi;
using kiran::gui::testing::ScratchState;

class ScreenFitTest : public QObject {
    Q_OBJECT

  private slots:
    void everyWindowFitsTheSmallestScreen() {
        ScratchState scratch;
        RecordingUi ui;
        HelpViewer help;
        // Locals are destroyed in reverse order, so the windows go before the scratch state, the
        // ui and the help viewer handed to them; keep these three declared first.
        MainWindow main(scratch.state, ui, help);
        main.Startup({});
        FileSelectionDialog files(scratch.state, ui, help);
        SettingsWindow settings(scratch.state, ui, help, {});
        GenerationDialog ganAsk(ui, help);
        const std::pair<const char*, QWidget*> windows[] = {
            {"main", &main},         {"result", &main.Results()}, {"files", &files},
            {"settings", &settings}, {"generation", &ganAsk},
        };
        for (const auto& [name, window] : windows) {
            // Takes the larger of the hint and the set minimum, separately for width and height. A
            // hint of 500x300 with a minimum of 600x200 counts as 600x300, so neither value can
            // hide behind the other.
            const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
            QVERIFY2(least.width() <= kSmallestWindow.width() &&
                         least.height() <= kSmallestWindow.height(),
                     qPrintable(QStringLiteral("%1: %2x%3")
                                    .arg(QString::fromLatin1(name))
                                    .arg(least.width())
                                    .arg(least.height())));
        }
    }

    // The settings window with its tallest and widest page needs no scrolling
    // on the smallest screen: ＯＫ is always in view.
    void theSettingsWindowFitsWithoutScrolling() {
        ScratchState scratch;
        RecordingUi ui;
        HelpViewer help;
        SettingsWindow settings(scratch.state, ui, help, {});
        // The size hint is the size the window asks for, not the least it tolerates. A page inside
        // a scroll area can have a tiny minimum and still need scrolling, which the minimum check
        // above would not show.
        const QSize whole = settings.sizeHint();
        QVERIFY2(
            whole.width() <= kSmallestWindow.width() && whole.height() <= kSmallestWindow.height(),
            qPrintable(QStringLiteral("%1x%2").arg(whole.width()).arg(whole.height())));
    }

    void aWindowLargerThanItsScreenIsMadeToFit() {
        QWidget window;
        // Called while the window still has its default size, so the fitting has to happen later,
        // once the window is resized or shown.
        KeepOnScreen(window);
        const QRect area = window.screen()->availableGeometry();
        window.resize(area.width() * 2, area.height() * 2);
        // Size and position are both wrong on purpose: on a 1280x720 area at the origin the window
        // asks for 2560x1440 at (640, 360), so shrinking alone would still leave it over the edge.
        window.move(area.topLeft() + QPoint(area.width() / 2, area.height() / 2));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.width() <= area.width() && window.height() <= area.height());
        QVERIFY(area.contains(window.geometry()));
    }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_qtest.moc"
