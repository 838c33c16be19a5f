#include "gui/qt_ui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

#include "gui/gui_text.h"

namespace kiran::gui {
namespace {

// The core ends lines with CR LF; a message box wants LF alone.
QString BoxText(std::string_view sjis) {
    return FromSj(sjis).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

QWidget* QtUi::Parent() const {
    if (QWidget* active = QApplication::activeWindow()) return active;
    return fallbackParent_;
}

void QtUi::ShowMessage(std::string_view title, std::string_view text) {
    // A message must be readable even while a long task has the hourglass on.
    const bool busy = busyDepth_ > 0;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox::information(Parent(), FromSj(title), BoxText(text), QMessageBox::Ok);
    if (busy) QApplication::restoreOverrideCursor();
}

bool QtUi::AskYesNo(std::string_view title, std::string_view text) {
    const bool busy = busyDepth_ > 0;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto answer = QMessageBox::question(Parent(), FromSj(title), BoxText(text),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (busy) QApplication::restoreOverrideCursor();
    return answer == QMessageBox::Yes;
}

void QtUi::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }

void QtUi::SetBusy(bool busy) {
    if (busy) {
        ++busyDepth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        --busyDepth_;
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace kiran::gui
