// The main window (object name Kiran): files and tasks are chosen here and a run started;
// it owns the start-up and close-down of the program.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "checks/task_registry.h"
#include "common/program_state.h"
#include "common/ui.h"
#include "session/task_selection.h"

class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kiran::gui {

class FileSelectionDialog;
class ResultWindow;
class HelpViewer;
class TipBox;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // The task boxes are those of `tasks`, which the run and the settings use too.
    MainWindow(ProgramState& state, Ui& ui, HelpViewer& help, QWidget* parent = nullptr,
               TaskRegistry tasks = StandardTasks());
    ~MainWindow() override;

    // Start-up after the window exists: centre, settings, command line, renumbering lock.
    void Startup(const std::vector<std::string>& commandLine);

    // The commands of the buttons and menus.
    void OpenFiles();        // 参照
    void PreviousFiles();    // 前回のファイル
    void StartRun();         // 開始
    void QuitRemembering();  // 終了 button
    void QuitFromMenu();     // menu 終了
    void ShowAbout();
    void OpenSettings();
    void ShowHelp();

    // Shows FileListText and FileDir and moves the focus (activation refresh).
    void RefreshSelection();
    // Unticks and greys, or frees, 番号振り and 新番号付与 by RenumberAllowed.
    void ApplyRenumberingLock();

    // The box of task flag `flag` (TaskIndex, or a task's TaskEntry::flag); nullptr for none.
    QCheckBox* TaskBox(int flag) const;
    QPlainTextEdit* FileField() const { return text_; }
    QLabel* FolderLabel() const { return lblOpenFilePath_; }
    ResultWindow& Results() { return *results_; }
    FileSelectionDialog& Files();
    TipBox& Tips() { return *tips_; }
    bool ClosedDown() const { return closedDown_; }

    // Files dropped on the window become the selection as if the program had
    // been opened with them; false (with a message) when none is a file.
    bool DropFiles(const QList<QUrl>& urls);

    // Called instead of showing the settings window modally (tests).
    void SetSettingsRunner(std::function<void()> runner) { settingsRunner_ = std::move(runner); }

  signals:
    // The settings were written and every window closed: the program ends.
    void closedDown();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void BuildControls();
    void BuildMenus();
    void BuildTips();
    void TaskClicked(int index, bool ticked);
    void ShowTasks(const TaskClick& boxes);
    void CloseDown();
    // 開始, the file choice and the task boxes wait while a run is going.
    void RunningChanged(bool running);

    ProgramState& state_;
    Ui& ui_;
    HelpViewer& help_;
    TaskRegistry taskTable_;
    TaskSelection tasks_;
    std::unique_ptr<ResultWindow> results_;
    std::unique_ptr<FileSelectionDialog> files_;
    TipBox* tips_ = nullptr;
    std::function<void()> settingsRunner_;
    bool closedDown_ = false;
    bool running_ = false;

    QLabel* label2_ = nullptr;
    QLabel* lblOpenFilePath_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QPushButton* comFileIO_ = nullptr;
    QPushButton* comPrevFiles_ = nullptr;
    std::vector<QCheckBox*> chkTask_;  // by flag; nullptr where no box
    QPushButton* comStart_ = nullptr;
    QPushButton* comQuit_ = nullptr;
    QPushButton* comHelp_ = nullptr;
};

}  // namespace kiran::gui
