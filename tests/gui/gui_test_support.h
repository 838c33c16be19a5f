// Shared pieces of the GUI tests: a scratch data folder and a recording Ui.
#pragma once

#include <QTemporaryDir>
#include <string>

#include "common/program_state.h"
#include "support/recording_ui.h"

namespace kiran::gui::testing {

using kiran::testing::RecordingUi;

// A program state whose data folder is a fresh temporary folder.
struct ScratchState {
    QTemporaryDir dir;
    ProgramState state;
    ScratchState() { state.dataFolder = dir.path().toStdString(); }
    std::string Path(const char* name) const { return (dir.path() + "/" + name).toStdString(); }
};

}  // namespace kiran::gui::testing
