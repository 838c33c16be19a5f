// The settings window (object name FKankyo): five tab pages over the settings of the
// program-wide state and the core's party table.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "checks/task_registry.h"

#include "common/program_state.h"
#include "common/ui.h"
#include "forms/party_table.h"
#include "session/settings_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace kiran::gui {

class HelpViewer;
class TipBox;

class SettingsWindow : public QDialog {
    Q_OBJECT
  public:
    // `applyRenumberingLock` greys or frees the main window's renumbering boxes.
    // The ﾁｪｯｸ tab has a box for every option of every task of `tasks`.
    SettingsWindow(ProgramState& state, Ui& ui, HelpViewer& help,
                   std::function<void()> applyRenumberingLock, QWidget* parent = nullptr,
                   const TaskRegistry& tasks = StandardTasks());
    ~SettingsWindow() override;

    // ＯＫ: false when a file-name pattern was refused (the window stays open).
    bool Ok();
    void Cancel();
    // 参照 of the converter; `chosen` stands in for the file dialog's answer.
    void ChooseConverter(const QString& chosen);
    void MoveRecord(int kind, bool forward);

    QTabWidget* Tabs() const { return sst_; }
    QCheckBox* ChkSet(int index) const { return chkSet_[index]; }
    QLineEdit* FName(int index) const { return txtFName_[index]; }
    QLineEdit* MusiChar() const { return txtMusiChar_; }
    QLineEdit* Kan() const { return txtKan_; }
    QLineEdit* Jstxt() const { return txtWordJstxt_; }
    QLineEdit* Editor() const { return txtEditor_; }
    QComboBox* EditorPresetBox() const { return cboEditor_; }
    QLineEdit* NinNo(int kind) const { return txtNinNo_[kind]; }
    QCheckBox* DefNin() const { return chkDefNin_; }
    // Boxes 0 and 1 are one line, 2 to 5 several.
    QString GanText(int index) const;
    void SetGanText(int index, const QString& text);
    QWidget* GanBox(int index) const;
    QComboBox* LayoutBox() const { return layoutBox_; }
    QComboBox* EncodingBox() const { return encodingBox_; }
    // The box of the task option `key`; nullptr when no task has it.
    QCheckBox* OptionBox(std::string_view key) const;
    PartyTable& Parties() { return parties_; }
    TipBox& Tips() { return *tips_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowEditorPreset();
    QWidget* BuildAboutTab();
    QWidget* BuildCheckTab(const TaskRegistry& tasks);
    QWidget* BuildFileTab();
    QWidget* BuildPartyTab();
    QWidget* BuildFormTab();
    void BuildMenu();
    void BuildTips();
    void LoadValues();
    SettingsForm FormValues() const;
    void ControlsToView();
    void ViewToControls();
    void Moved(PartyTable::Move result);
    void CodeTyped(int kind);
    void StoreShown();

    ProgramState& state_;
    Ui& ui_;
    HelpViewer& help_;
    std::function<void()> applyRenumberingLock_;
    PartyTable parties_;
    bool showing_ = false;  // the controls are being filled from the table

    QTabWidget* sst_ = nullptr;
    std::array<QCheckBox*, 5> chkSet_{};
    QLineEdit* txtMusiChar_ = nullptr;
    QComboBox* layoutBox_ = nullptr;
    QComboBox* encodingBox_ = nullptr;
    // Three states: partly checked follows the layout (on for the current one).
    struct OptionBoxEntry {
        TaskOption option;
        QCheckBox* box;
    };
    std::vector<OptionBoxEntry> optionBoxes_;
    std::array<QLineEdit*, 4> txtFName_{};
    QLineEdit* txtWordJstxt_ = nullptr;
    QComboBox* cboEditor_ = nullptr;
    QLineEdit* txtEditor_ = nullptr;
    QPushButton* comRef_ = nullptr;
    std::array<QLineEdit*, 2> txtNinNo_{};
    std::array<QWidget*, 2> spb_{};
    QCheckBox* chkDefNin_ = nullptr;
    std::array<QLineEdit*, 2> ganLines_{};
    std::array<QPlainTextEdit*, 4> ganTexts_{};
    QLineEdit* txtKan_ = nullptr;
    QPushButton* comOK_ = nullptr;
    QPushButton* comCancel_ = nullptr;
    QPushButton* comHelp_ = nullptr;
    TipBox* tips_ = nullptr;
};

}  // namespace kiran::gui
