// The file dialog (object name FileIO): several files of one folder, chosen by drive,
// folder and file-type pattern. Loaded once, then hidden and shown again.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "common/program_state.h"
#include "common/ui.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kiran::gui {

class HelpViewer;

// The pattern box's list of FilePatternList, as the box shows it.
QStringList PatternList(const std::array<std::string, 4>& fileKinds);

// RememberFilePattern after OK (or, with `closing`, after the frame's close button).
void RememberPattern(ProgramState& state, const QString& typed, bool closing);

class FileSelectionDialog : public QDialog {
    Q_OBJECT
  public:
    FileSelectionDialog(ProgramState& state, Ui& ui, HelpViewer& help, QWidget* parent = nullptr);

    // Shows the dialog modally in FileDir; `deselect` clears the selection
    // (the main window's file field is empty). Returns true after OK.
    bool Open(bool deselect);

    // Goes to a folder; false when it cannot be read.
    bool SetFolder(const QString& path);
    QString Folder() const { return folder_; }
    // True once the dialog was closed by its frame: the next use loads it anew.
    bool Unloaded() const { return unloaded_; }

    void Accept();  // ＯＫ
    void Cancel();  // ｷｬﾝｾﾙ

    QListWidget* FileList() const { return file1_; }
    QListWidget* FolderList() const { return dir1_; }
    QComboBox* PatternBox() const { return combo1_; }
    QComboBox* DriveList() const { return drive1_; }
    QLineEdit* PathField() const { return path1_; }
    // A typed or pasted path: a folder is opened, a file's folder is opened
    // with the file selected; false (with a message) when neither exists.
    bool GoToTypedPath(const QString& typed);
    QPushButton* OkButton() const { return comOK_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildControls();
    void FillDrives();
    void SelectDriveOf(const QString& path);
    void DriveChosen(int index);
    void RefreshFolders();
    void RefreshFiles();

    ProgramState& state_;
    Ui& ui_;
    HelpViewer& help_;
    QString folder_;
    bool unloaded_ = false;
    bool leaving_ = false;
    QListWidget* file1_ = nullptr;
    QListWidget* dir1_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* drive1_ = nullptr;
    QLineEdit* path1_ = nullptr;
    QPushButton* comOK_ = nullptr;
    QPushButton* comCancel_ = nullptr;
    QPushButton* comHelp_ = nullptr;
};

}  // namespace kiran::gui
