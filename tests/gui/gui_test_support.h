// Shared pieces of the GUI tests: a scratch data folder and a recording Ui.
#pragma once

#include <QTemporaryDir>
#include <QtTest>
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

// A kana key as a Japanese layout in kana input mode reports it: the key code
// and the text are the half-width kana itself.
inline void KanaKeyClick(QWidget* widget, char16_t kana,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const auto key = static_cast<Qt::Key>(kana);
    QTest::sendKeyEvent(QTest::Press, widget, key, QString(QChar(kana)), modifiers);
    QTest::sendKeyEvent(QTest::Release, widget, key, QString(QChar(kana)), modifiers);
}

}  // namespace kiran::gui::testing
