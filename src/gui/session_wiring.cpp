#include "gui/session_wiring.h"

#include "forms/application_form.h"
#include "forms/era_date.h"

namespace kiran::gui {

CoreServices::CoreServices(ProgramState& state, Ui& ui)
    : state_(state), ui_(ui), programs_(state) {}

void CoreServices::Wire(ResultSession& session, GanAskDialog& dialog,
                        std::function<void()> finished) {
    dialog_ = &dialog;
    finished_ = std::move(finished);
    WireSession(session, state_, ui_, programs_);
    // The lambda holds `this` and `session` by reference, so both must outlive any repeat request.
    session.SetApplicationRepeat([this, &session] { Generate(session, 0); });
}

void CoreServices::Generate(ResultSession& session, int which) {
    if (dialog_ == nullptr) return;
    TaskContext context = session.Context();
    GenerateDocument(state_, context, which == 0 ? kGenerateApplication : kGenerateAbstract,
                     *dialog_, TodayLocal());
    if (finished_) finished_();
}

}  // namespace kiran::gui
