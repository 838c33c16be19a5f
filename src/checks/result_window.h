// What the driver and its tasks ask of the window that shows a run.
#pragma once

#include <string_view>

namespace kiran {

// What the driver asks of the window that shows it.
class ResultWindow {
  public:
    virtual ~ResultWindow() = default;
    virtual void SetCaption(std::string_view /*sjisCaption*/) {}
    // The application-form and abstract buttons.
    virtual void SetGenerateEnabled(bool /*enabled*/) {}
    // Processing ended: hide the result window and show the main window.
    virtual void CloseResultWindow() {}
    // The listing of one file is complete (its used height is final).
    virtual void FileFinished(int /*fileIndex*/) {}
    // Lets pending window events run and repaints.
    virtual void Repaint() {}
};

}  // namespace kiran
