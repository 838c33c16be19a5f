// What the driver (ResultSession) and its tasks ask of the window that shows
// a run: the desktop's result window, the command line's file writer, a
// recorder in tests.
#pragma once

#include <string_view>

namespace kiran {

class SessionWindow {
  public:
    virtual ~SessionWindow() = default;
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
