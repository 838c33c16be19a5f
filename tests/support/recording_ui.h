// A Ui for tests: keeps every message and question (in UTF-8) and answers
// questions from a queue (Yes when the queue is empty, unless told otherwise).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "checks/session_window.h"
#include "common/ui.h"
#include "common/unicode.h"

namespace kiran::testing {

class RecordingUi : public Ui {
  public:
    struct Box {
        std::string title;  // UTF-8
        std::string text;   // UTF-8
        bool question;
    };

    void ShowMessage(std::string_view title, std::string_view text) override {
        boxes.push_back({SjisToUtf8(title), SjisToUtf8(text), false});
    }
    bool AskYesNo(std::string_view title, std::string_view text) override {
        boxes.push_back({SjisToUtf8(title), SjisToUtf8(text), true});
        if (answers.empty()) return defaultAnswer;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ProcessEvents() override { ++eventPolls; }

    std::vector<Box> boxes;
    std::deque<bool> answers;
    bool defaultAnswer = true;
    int eventPolls = 0;
};

// A result window for tests of tasks that set its caption.
class RecordingWindow : public SessionWindow {
  public:
    void SetCaption(std::string_view caption) override { captions.push_back(SjisToUtf8(caption)); }
    std::vector<std::string> captions;  // UTF-8
};

}  // namespace kiran::testing
