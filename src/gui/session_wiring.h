// Connects the driver to the core's tasks, converters and generators, as the
// desktop program runs them; owns the outside-program adapters they use.
#pragma once

#include <functional>

#include "app/session_setup.h"
#include "application/gan_ask_model.h"
#include "checks/result_session.h"
#include "common/program_state.h"
#include "common/ui.h"

namespace kiran::gui {

class CoreServices {
  public:
    CoreServices(ProgramState& state, Ui& ui);

    // Converter, later tasks, temporary-file cleanup and the form's repeat.
    // `dialog` answers the generation questions; `finished` runs after a generation.
    void Wire(ResultSession& session, GanAskDialog& dialog, std::function<void()> finished);

    // 願書 (0) or 要約書 (1) for the file in hand.
    void Generate(ResultSession& session, int which);

  private:
    ProgramState& state_;
    Ui& ui_;
    OutsidePrograms programs_;
    GanAskDialog* dialog_ = nullptr;
    std::function<void()> finished_;
};

}  // namespace kiran::gui
