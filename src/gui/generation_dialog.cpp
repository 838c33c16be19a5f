/*
 * Asks for the choices of a 願書 in a modal dialog: day, priority, statement and two code boxes. Run
 * takes the caller's model through Fill into the controls, shows the dialog, and on ＯＫ has Answer
 * write the controls back; model_ is cleared when the dialog ends. The code boxes are also checked
 * through the model when the user leaves them. opening_ and checking_ keep the dialog's own
 * changes from being taken for the user's.
 */
#include "gui/generation_dialog.h"
#include "gui/screen_fit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "gui/access_keys.h"
#include "gui/gui_font.h"
#include "gui/gui_text.h"
#include "gui/help_viewer.h"

namespace kiran::gui {
namespace {

// The captions hold a literal "|" and blanks; of a roman/kana "&" pair the toolkit
// binds the roman key and KanaAccessKeys the kana.
QString OptionText(const std::string& sjis) { return FromSj(sjis); }

}  // namespace

// ui and help are kept by reference and have to outlive the dialog. The option captions are left
// blank here, since they come with the model in Fill.
GenerationDialog::GenerationDialog(Ui& ui, HelpViewer& help, QWidget* parent)
    : QDialog(parent), ui_(ui), help_(help) {
    setObjectName(QStringLiteral("frmGanAsk"));
    setWindowTitle(QStringLiteral("願書生成"));
    setFont(ProgramFont());
    auto* layout = new QVBoxLayout(this);

    lblSetsumei_ = new QLabel(this);
    lblSetsumei_->setObjectName(QStringLiteral("lblSetsumei"));
    lblSetsumei_->setFont(ProgramFont(9.0, true));
    layout->addWidget(lblSetsumei_);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* frame1 = new QGroupBox(QStringLiteral("【提出日】"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* days = new QVBoxLayout(frame1);
    for (int k = 0; k < 5; ++k) {
        // Radio buttons exclude each other among the children of one parent, so each group box
        // holds a choice of its own.
        optDay_[k] = new QRadioButton(frame1);
        optDay_[k]->setObjectName(QStringLiteral("optDay(%1)").arg(k));
        days->addWidget(optDay_[k]);
        connect(optDay_[k], &QRadioButton::clicked, this, [this] { comOK_->setFocus(); });
    }
    left->addWidget(frame1);
    auto* frame2 = new QGroupBox(QStringLiteral("優先権主張"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* kinds = new QVBoxLayout(frame2);
    for (int k = 0; k < 3; ++k) {
        optKind_[k] = new QRadioButton(frame2);
        optKind_[k]->setObjectName(QStringLiteral("optKind(%1)").arg(k));
        kinds->addWidget(optKind_[k]);
        // toggled, unlike clicked, also fires for setChecked and for the button being switched
        // off: on skips the latter, opening_ the selection made by Fill.
        connect(optKind_[k], &QRadioButton::toggled, this, [this](bool on) {
            if (on && !opening_) comOK_->setFocus();
        });
    }
    left->addWidget(frame2);
    columns->addLayout(left);

    auto* frame3 = new QGroupBox(QStringLiteral("【特記事項】"), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* statements = new QVBoxLayout(frame3);
    for (int k = 0; k < 7; ++k) {
        optSinkiRei_[k] = new QRadioButton(frame3);
        optSinkiRei_[k]->setObjectName(QStringLiteral("OptSinkiRei(%1)").arg(k));
        statements->addWidget(optSinkiRei_[k]);
        connect(optSinkiRei_[k], &QRadioButton::clicked, this, [this] { comOK_->setFocus(); });
    }
    statements->addStretch();
    columns->addWidget(frame3);
    layout->addLayout(columns);

    auto* codes = new QGridLayout;
    const char* const captions[2] = {"出願人ｺｰﾄﾞ(&S)：(例､2)", "弁理士ｺｰﾄﾞ(&B)：(例､1,2,3)"};
    for (int box = 0; box < 2; ++box) {
        auto* label = new QLabel(QString::fromUtf8(captions[box]), this);
        label->setObjectName(box == 0 ? QStringLiteral("lbl1") : QStringLiteral("Label2"));
        txtNinNo_[box] = new QLineEdit(this);
        txtNinNo_[box]->setObjectName(QStringLiteral("txtNinNo(%1)").arg(box));
        txtNinNo_[box]->installEventFilter(this);
        // Makes the label's access key put the focus into the box beside it.
        label->setBuddy(txtNinNo_[box]);
        lblMaxNin_[box] = new QLabel(this);
        lblMaxNin_[box]->setObjectName(QStringLiteral("lblMaxNin(%1)").arg(box));
        codes->addWidget(label, box, 0);
        codes->addWidget(txtNinNo_[box], box, 1);
        codes->addWidget(lblMaxNin_[box], box, 2);
    }
    layout->addLayout(codes);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    comOK_ = new QPushButton(QStringLiteral("ＯＫ"), this);
    comOK_->setObjectName(QStringLiteral("comOK"));
    comOK_->setDefault(true);
    comCancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    comCancel_->setObjectName(QStringLiteral("comCancel"));
    comHelp_ = new QPushButton(QStringLiteral("ﾍﾙﾌﾟ"), this);
    comHelp_->setObjectName(QStringLiteral("comHelp"));
    buttons->addWidget(comOK_);
    buttons->addWidget(comCancel_);
    buttons->addWidget(comHelp_);
    layout->addLayout(buttons);
    connect(comOK_, &QPushButton::clicked, this, &GenerationDialog::Ok);
    connect(comCancel_, &QPushButton::clicked, this, &GenerationDialog::Cancel);
    connect(comHelp_, &QPushButton::clicked, this, [this] { help_.ShowTopic(kHelpGeneration); });
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, [this] { help_.ShowTopic(kHelpGeneration); });
    kanaKeys_ = new KanaAccessKeys(this);
    MakeContentsScrollable(*this);
    KeepOnScreen(*this);
}

void GenerationDialog::Fill(GanAskModel& model) {
    model_ = &model;
    // Esc and the frame's close button end in QDialog's reject without passing through Cancel, so
    // the answer has to be false from the start.
    accepted_ = false;
    opening_ = true;
    setWindowTitle(FromSj(model.caption));
    lblSetsumei_->setText(FromSj(model.explanation));
    for (int k = 0; k < 5; ++k) optDay_[k]->setText(OptionText(model.dayCaptions[k]));
    for (int k = 0; k < 3; ++k) optKind_[k]->setText(OptionText(model.kindCaptions[k]));
    for (int k = 0; k < 7; ++k) {
        optSinkiRei_[k]->setText(OptionText(model.statementCaptions[k]));
        optSinkiRei_[k]->setEnabled(model.statementEnabled[k]);
    }
    // Values out of range are moved to the nearest button: a day of 7 checks button 4, one of -1
    // checks button 0.
    optDay_[std::clamp(model.day, 0, 4)]->setChecked(true);
    optKind_[std::clamp(model.priorityKind, 0, 2)]->setChecked(true);
    optSinkiRei_[std::clamp(model.statement, 0, 6)]->setChecked(true);
    for (int box = 0; box < 2; ++box) {
        txtNinNo_[box]->setText(FromSj(model.codes[box]));
        lblMaxNin_[box]->setText(FromSj(model.countLabels[box]));
    }
    kanaKeys_->Rebind();  // the captions came with the model
    opening_ = false;
}

bool GenerationDialog::Run(GanAskModel& model) {
    Fill(model);
    adjustSize();
    if (const QScreen* screen = QApplication::primaryScreen()) {
        // adjustSize has to come first, as the centring uses the dialog's size: 400 by 300 on an
        // available area of 1920 by 1080 at the origin goes to (959, 539) - (199, 149) = (760,
        // 390).
        move(screen->availableGeometry().center() - rect().center());
    }
    exec();
    // The model belongs to the caller; a focus event arriving later finds null and checks nothing.
    model_ = nullptr;
    return accepted_;
}

// Returns true when the codes pass or there is no model to check. The text is stored first because
// CheckCodes is given only the box number; on failure the focus goes back to the box.
bool GenerationDialog::CheckCodeBox(int box) {
    if (model_ == nullptr) return true;
    model_->codes[box] = ToSj(txtNinNo_[box]->text());
    checking_ = true;
    const bool ok = model_->CheckCodes(box, ui_);
    checking_ = false;
    if (!ok) txtNinNo_[box]->setFocus();
    return ok;
}

bool GenerationDialog::eventFilter(QObject* watched, QEvent* event) {
    // The code boxes are checked when the user leaves them; the message box itself
    // takes the focus, which must not check again.
    if (event->type() == QEvent::FocusOut && !checking_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        for (int box = 0; box < 2; ++box) {
            // Switching to another window or opening a popup such as a context menu does not count
            // as leaving the box.
            if (watched == txtNinNo_[box] && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason) {
                CheckCodeBox(box);
            }
        }
    }
    // The event still goes on to the box, which has its own work to do on losing the focus.
    return QDialog::eventFilter(watched, event);
}

// Copies the controls into the model. A group with no button checked leaves its field as it was.
void GenerationDialog::Answer(GanAskModel& model) const {
    for (int k = 0; k < 5; ++k) {
        if (optDay_[k]->isChecked()) model.day = k;
    }
    for (int k = 0; k < 3; ++k) {
        if (optKind_[k]->isChecked()) model.priorityKind = k;
    }
    for (int k = 0; k < 7; ++k) {
        if (optSinkiRei_[k]->isChecked()) model.statement = k;
    }
    for (int box = 0; box < 2; ++box) model.codes[box] = ToSj(txtNinNo_[box]->text());
}

// Run returns accepted_ after exec, so it is set before accept ends the dialog. Without a model
// nothing is copied.
void GenerationDialog::Ok() {
    if (model_) Answer(*model_);
    accepted_ = true;
    accept();
}

void GenerationDialog::Cancel() {
    accepted_ = false;
    reject();
}

}  // namespace kiran::gui
