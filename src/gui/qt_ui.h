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

    void ShowMessage(std::string_view title, std::string_view text) override;
    bool AskYesNo(std::string_view title, std::string_view text) override;
    void ProcessEvents() override;
    void SetBusy(bool busy) override;

    // The active window; while none is active (a run in progress, a dialog just
    // closed) a visible main window other than the fallback, which would
    // otherwise be pulled over the window the user works in.
    QWidget* Parent() const;
    // A box whose lines break only where the text breaks them, while they fit the screen.
    static void KeepLinesWhole(QMessageBox& box);

  private:
    QPointer<QWidget> fallbackParent_;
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
