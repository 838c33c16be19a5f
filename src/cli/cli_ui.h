// The command line's Ui: message boxes and questions go to standard error
// as one block each; questions are answered by --yes / --no, or asked on a
// terminal, otherwise answered No.
#pragma once

#include <iostream>

#include "common/ui.h"

namespace kiran::cli {

enum class Answer { kAsk, kYes, kNo };

class CliUi : public Ui {
  public:
    // Messages and questions go to `err`.
    explicit CliUi(Answer answer, std::ostream& err = std::cerr) : answer_(answer), err_(err) {}
    void ShowMessage(std::string_view title, std::string_view text) override;
    bool AskYesNo(std::string_view title, std::string_view text) override;
    // A question would wait for the user's reply on the terminal.
    static bool AsksOnTerminal(Answer answer);

  private:
    Answer answer_;
    std::ostream& err_;
};

}  // namespace kiran::cli
