// The command line's Ui: message boxes and questions go to standard error
// as one block each; questions are answered by --yes / --no, or asked on a
// terminal, otherwise answered No.
#pragma once

#include "common/ui.h"

namespace kiran::cli {

enum class Answer { kAsk, kYes, kNo };

class CliUi : public Ui {
  public:
    explicit CliUi(Answer answer) : answer_(answer) {}
    void ShowMessage(std::string_view title, std::string_view text) override;
    bool AskYesNo(std::string_view title, std::string_view text) override;

  private:
    Answer answer_;
};

}  // namespace kiran::cli
