#include "gui/session_wiring.h"

#include "application/application_form.h"
#include "application/era_date.h"
#include "checks/standard_tasks.h"
#include "document/input_conversion.h"
#include "document/temporary_files.h"

namespace kiran::gui {

CoreServices::CoreServices(ProgramState& state, Ui& ui)
    : state_(state), ui_(ui), office_(runner_, state.officePath) {}

void CoreServices::Wire(ResultSession& session, GanAskDialog& dialog,
                        std::function<void()> finished) {
    dialog_ = &dialog;
    finished_ = std::move(finished);
    session.SetInputConverter([this](const std::string& path) {
        office_.SetProgramPath(state_.officePath);
        ConversionContext context{state_, ui_, runner_, office_};
        return ConvertInput(context, path);
    });
    WireStandardTasks(session);
    session.SetTemporaryCleanup([this] { RemoveTemporaryFiles(state_.dataFolder); });
    session.SetApplicationRepeat([this, &session] { Generate(session, 0); });
}

void CoreServices::Generate(ResultSession& session, int which) {
    if (dialog_ == nullptr) return;
    TaskContext context = session.Context();
    GenerateDocument(context, which == 0 ? kGenerateApplication : kGenerateAbstract, *dialog_,
                     TodayLocal());
    if (finished_) finished_();
}

}  // namespace kiran::gui
