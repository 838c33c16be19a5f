// The desktop program's Ui: message boxes, questions, the hourglass pointer and
// event processing during the converters' waits.
#pragma once

#include <QPointer>
#include <QWidget>

#include "common/ui.h"

namespace kiran::gui {

class QtUi : public Ui {
  public:
    // Boxes are centred over the active window, or over `fallbackParent` when none.
    explicit QtUi(QWidget* fallbackParent = nullptr) : fallbackParent_(fallbackParent) {}
    void SetFallbackParent(QWidget* parent) { fallbackParent_ = parent; }

    void ShowMessage(std::string_view title, std::string_view text) override;
    bool AskYesNo(std::string_view title, std::string_view text) override;
    void ProcessEvents() override;
    void SetBusy(bool busy) override;

  private:
    QWidget* Parent() const;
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
