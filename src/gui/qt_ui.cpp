/*
 * Shows messages and yes/no questions over the window the user is working in, and keeps the
 * hourglass pointer during long work. Both kinds of box take the same path: an arrow is laid over
 * the hourglass if work is going on, Parent() picks the owner, InFront raises it, KeepLinesWhole
 * settles the width, and the box runs modally. SetBusy and the boxes share busyDepth_, so a
 * SetBusy(true) needs its matching SetBusy(false).
 */
#include "gui/qt_ui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

#include "gui/gui_text.h"

namespace kiran::gui {
namespace {

// The core ends lines with CR LF; a message box wants LF alone.
QString BoxText(std::string_view sjis) {
    return FromSj(sjis).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The window a box belongs to comes in front with it.
QWidget* InFront(QWidget* parent) {
    if (parent != nullptr && parent->isWindow() && !parent->isActiveWindow()) {
        parent->raise();
        parent->activateWindow();
    }
    return parent;
}

}  // namespace

QWidget* QtUi::Parent() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    // runWindow_ is a QPointer, so a run window that has been destroyed reads as null here and the
    // search goes on.
    const bool running = runWindow_ && runWindow_->isVisible() && !runWindow_->isMinimized();
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && !(running && active == fallbackParent_)) return active;
    if (running) return runWindow_;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != fallbackParent_ && qobject_cast<QMainWindow*>(window) != nullptr &&
            window->isVisible() && !window->isMinimized())
            return window;
    }
    return fallbackParent_;
}

void QtUi::KeepLinesWhole(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr) return;
    // Japanese has no blanks between words, so wrapping would split them anywhere.
    const QFontMetrics metrics(label->font());
    // The limit is four fifths of the usable screen: 1536 of 1920 pixels. One line wider than that
    // leaves the label's own wrapping on for the whole text.
    int widest = 0;
    for (const QString& line : box.text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QScreen* screen = box.screen();
    const int room = screen ? screen->availableGeometry().width() * 4 / 5 : 1000;
    if (widest > room) return;
    label->setWordWrap(false);
    label->setMinimumWidth(widest + metrics.horizontalAdvance(QLatin1Char(' ')));
}

void QtUi::ShowMessage(std::string_view title, std::string_view text) {
    // A message must be readable even while a long task has the hourglass on.
    const bool busy = busyDepth_ > 0;
    // Override cursors form a stack: the arrow covers the hourglass, and the restore after the box
    // takes off the arrow alone.
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox box(QMessageBox::Information, FromSj(title), BoxText(text), QMessageBox::Ok,
                    InFront(Parent()));
    KeepLinesWhole(box);
    box.exec();
    if (busy) QApplication::restoreOverrideCursor();
}

bool QtUi::AskYesNo(std::string_view title, std::string_view text) {
    const bool busy = busyDepth_ > 0;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox box(QMessageBox::Question, FromSj(title), BoxText(text),
                    QMessageBox::Yes | QMessageBox::No, InFront(Parent()));
    // Enter pressed in haste answers No.
    box.setDefaultButton(QMessageBox::No);
    KeepLinesWhole(box);
    const int answer = box.exec();
    if (busy) QApplication::restoreOverrideCursor();
    return answer == QMessageBox::Yes;
}

// User input is handled too, so a button's slot can run inside the caller's wait; 50 ms bounds one
// call.
void QtUi::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }

void QtUi::SetBusy(bool busy) {
    if (busy) {
        ++busyDepth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        // A surplus SetBusy(false) at depth 0 is ignored, so it cannot pop a cursor that something
        // else has set.
        --busyDepth_;
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace kiran::gui
