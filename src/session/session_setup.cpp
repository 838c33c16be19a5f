#include "session/session_setup.h"

#include "document/input_conversion.h"
#include "document/temporary_files.h"

namespace kiran {

OutsidePrograms::OutsidePrograms(const ProgramState& state)
    : runner_(state.workingTexts),
      office_(runner_, state.settings.officePath, kDefaultOfficeTimeLimit, state.workingTexts) {}

InputConverter MakeInputConverter(ProgramState& state, Ui& ui, OutsidePrograms& programs) {
    return [&state, &ui, &programs](const std::string& path) {
        // The settings window may have changed the office program since the last file.
        programs.Office().SetProgramPath(state.settings.officePath);
        ConversionContext context{state, ui, programs.Processes(), programs.Office(),
                                  programs.Office().TimeLimit()};
        return ConvertInput(context, path);
    };
}

void WireSession(ResultSession& session, ProgramState& state, Ui& ui, OutsidePrograms& programs) {
    session.SetInputConverter(MakeInputConverter(state, ui, programs));
    // The working text of the file in hand stays: the abstract is made from it.
    session.SetTemporaryCleanup([&state, &session] {
        RemoveTemporaryFiles(state.workingTexts, session.Result().workFile);
    });
}

}  // namespace kiran
