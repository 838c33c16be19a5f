// A Ui that answers every question No and shows nothing, for benchmarks.
#pragma once

#include "common/ui.h"

namespace kiran::bench {

class SilentUi : public Ui {
  public:
    void ShowMessage(std::string_view, std::string_view) override {}
    bool AskYesNo(std::string_view, std::string_view) override { return false; }
};

}  // namespace kiran::bench
