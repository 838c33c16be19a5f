// Connects the driver to the core's tasks, converters and generators, as the
// desktop program runs them; owns the outside-program adapters they use.
#pragma once

#include <functional>

#include "checks/result_session.h"
#include "common/program_state.h"
#include "common/ui.h"
#include "forms/gan_ask_model.h"
#include "session/session_setup.h"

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
