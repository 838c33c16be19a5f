// The one way the core asks the user something or tells them something.
// The desktop program shows dialogs; the command line writes to standard error.
#pragma once

#include <string_view>

namespace kiran {

// Titles of message boxes.
inline constexpr std::string_view kTitleKiran = "\xB7\xD7\xDD";  // "ｷﾗﾝ" in Windows-31J
inline constexpr std::string_view kTitleProgram = "KIRAN";

class Ui {
  public:
    virtual ~Ui() = default;

    // A message box with an OK button. Title and text are Windows-31J.
    virtual void ShowMessage(std::string_view title, std::string_view text) = 0;

    // A question with Yes and No; true for Yes. No always declines the step asked about.
    virtual bool AskYesNo(std::string_view title, std::string_view text) = 0;

    // Lets pending window events run during a long wait (the converters' polls).
    virtual void ProcessEvents() {}

    // Hourglass pointer on and off.
    virtual void SetBusy(bool /*busy*/) {}
};

}  // namespace kiran
