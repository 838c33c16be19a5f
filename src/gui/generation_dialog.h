// The generation dialog (object name frmGanAsk): submission day, priority claim, special
// statement and party codes, over the core's GanAskModel.
#pragma once

#include <QDialog>
#include <array>

#include "common/ui.h"
#include "forms/gan_ask_model.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kiran::gui {

class HelpViewer;
class KanaAccessKeys;

class GenerationDialog : public QDialog, public GanAskDialog {
    Q_OBJECT
  public:
    GenerationDialog(Ui& ui, HelpViewer& help, QWidget* parent = nullptr);

    // Shows the model modally; true for ＯＫ (the model then holds the answers).
    bool Run(GanAskModel& model) override;

    // Fills the controls from the model without showing the dialog (tests, screenshots);
    // the model receives the answers on ＯＫ.
    void Fill(GanAskModel& model);
    // ＯＫ and ｷｬﾝｾﾙ.
    void Ok();
    void Cancel();
    // Checks a code box as the user leaves it; false when it holds other characters.
    bool CheckCodeBox(int box);

    QRadioButton* Day(int k) const { return optDay_[k]; }
    QRadioButton* Kind(int k) const { return optKind_[k]; }
    QRadioButton* Statement(int k) const { return optSinkiRei_[k]; }
    QLineEdit* Codes(int box) const { return txtNinNo_[box]; }
    QLabel* MaxNin(int box) const { return lblMaxNin_[box]; }
    QLabel* Explanation() const { return lblSetsumei_; }
    bool Accepted() const { return accepted_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Answer(GanAskModel& model) const;

    Ui& ui_;
    HelpViewer& help_;
    GanAskModel* model_ = nullptr;
    bool opening_ = false;
    bool accepted_ = false;
    bool checking_ = false;
    std::array<QRadioButton*, 5> optDay_{};
    std::array<QRadioButton*, 3> optKind_{};
    std::array<QRadioButton*, 7> optSinkiRei_{};
    std::array<QLineEdit*, 2> txtNinNo_{};
    std::array<QLabel*, 2> lblMaxNin_{};
    QLabel* lblSetsumei_ = nullptr;
    QPushButton* comOK_ = nullptr;
    QPushButton* comCancel_ = nullptr;
    QPushButton* comHelp_ = nullptr;
    KanaAccessKeys* kanaKeys_ = nullptr;
};

}  // namespace kiran::gui
