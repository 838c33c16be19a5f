// The desktop program's Ui: message boxes, questions, the hourglass pointer and
// event processing during the converters' waits.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "common/ui.h"

namespace kiran::gui {

class QtUi : public Ui {
  public:
    // Boxes are centred over the window the user is in, or over `fallbackParent` when none.
    explicit QtUi(QWidget* fallbackParent = nullptr) : fallbackParent_(fallbackParent) {}
    void SetFallbackParent(QWidget* parent) { fallbackParent_ = parent; }
    // While this window is shown, boxes that no other window asked for go over
    // it, so that a question of a run never brings the main window forward.
    void SetRunWindow(QWidget* window) { runWindow_ = window; }

    void ShowMessage(std::string_view title, std::string_view text) override;
    bool AskYesNo(std::string_view title, std::string_view text) override;
    void ProcessEvents() override;
    void SetBusy(bool busy) override;

    // The modal dialog, else the active window unless it is the fallback while
    // the run window is shown, else the run window; while none is active (a
    // dialog just closed) a visible main window other than the fallback, which
    // would otherwise be pulled over the window the user works in.
    QWidget* Parent() const;
    // A box whose lines break only where the text breaks them, while they fit the screen.
    static void KeepLinesWhole(QMessageBox& box);

  private:
    QPointer<QWidget> fallbackParent_;
    QPointer<QWidget> runWindow_;
    int busyDepth_ = 0;
};

// Hourglass pointer for the lifetime of the object, through a Ui.
class BusyPointer {
  public:
    explicit BusyPointer(Ui& ui) : ui_(ui) { ui_.SetBusy(true); }
    ~BusyPointer() { ui_.SetBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

  private:
    Ui& ui_;
};

}  // namespace kiran::gui
