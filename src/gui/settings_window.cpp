#include "gui/settings_window.h"
#include "gui/screen_fit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/unicode.h"
#include "forms/party_files.h"
#include "gui/access_keys.h"
#include "gui/gui_font.h"
#include "gui/gui_text.h"
#include "gui/help_viewer.h"
#include "gui/tip_box.h"
#include "session/editor_command.h"
#include "session/settings_form.h"

namespace kiran::gui {
namespace {

// The party table keeps line breaks as CR LF, the text boxes as LF.
QString BoxText(const std::string& sjis) {
    return FromSj(sjis).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
// Existing CR LF pairs are reduced to LF first. Without that step "A\r\nB" would become "A\r\r\nB"
// in the second replacement.
std::string ViewText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return ToSj(text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

QString FileNameOf(const std::string& path) { return QFileInfo(FromNative(path)).fileName(); }

QLabel* MultiLineLabel(const QStringList& lines, QWidget* parent) {
    auto* label = new QLabel(lines.join(QLatin1Char('\n')), parent);
    label->setWordWrap(false);
    return label;
}

}  // namespace

SettingsWindow::SettingsWindow(ProgramState& state, Ui& ui, HelpViewer& help,
                               std::function<void()> applyRenumberingLock, QWidget* parent,
                               const TaskRegistry& tasks)
    : QDialog(parent),
      state_(state),
      ui_(ui),
      help_(help),
      applyRenumberingLock_(std::move(applyRenumberingLock)),
      parties_(ui) {
    setObjectName(QStringLiteral("FKankyo"));
    setWindowTitle(QStringLiteral("環境設定"));
    setFont(ProgramFont());

    auto* layout = new QVBoxLayout(this);
    // Tight margins: the window fits a 1280×720 screen at 200 % without scrolling.
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    sst_ = new QTabWidget(this);
    sst_->setObjectName(QStringLiteral("sst"));
    sst_->addTab(BuildAboutTab(), QStringLiteral("説明"));
    sst_->addTab(BuildCheckTab(tasks), QStringLiteral("ﾁｪｯｸ"));
    sst_->addTab(BuildFileTab(), QStringLiteral("ﾌｧｲﾙ"));
    sst_->addTab(BuildPartyTab(), QStringLiteral("出願人等"));
    sst_->addTab(BuildFormTab(), QStringLiteral("願書"));
    layout->addWidget(sst_);

    // The buttons stand on the row of the tabs, where they take no height.
    auto* buttonRow = new QWidget(sst_);
    buttonRow->setObjectName(QStringLiteral("settingsButtons"));
    auto* buttons = new QHBoxLayout(buttonRow);
    buttons->setContentsMargins(8, 0, 0, 2);
    comOK_ = new QPushButton(QStringLiteral("ＯＫ"), this);
    comOK_->setObjectName(QStringLiteral("ComOK"));
    comCancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    comCancel_->setObjectName(QStringLiteral("ComCancel"));
    comHelp_ = new QPushButton(QStringLiteral("ﾍﾙﾌﾟ"), this);
    comHelp_->setObjectName(QStringLiteral("comHelp"));
    for (QPushButton* button : {comOK_, comCancel_, comHelp_}) {
        // Enter in a one-line box must not close the window: no default button.
        button->setAutoDefault(false);
        // As narrow as the caption allows: the row of the tabs holds them.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 24);
        buttons->addWidget(button);
    }
    sst_->setCornerWidget(buttonRow, Qt::TopRightCorner);
    connect(comOK_, &QPushButton::clicked, this, [this] { Ok(); });
    connect(comCancel_, &QPushButton::clicked, this, &SettingsWindow::Cancel);
    connect(comHelp_, &QPushButton::clicked, this, [this] { help_.ShowTopic(kHelpSettings); });
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, [this] { help_.ShowTopic(kHelpSettings); });
    sst_->installEventFilter(this);

    BuildMenu();
    LoadValues();
    BuildTips();
    new KanaAccessKeys(this);
    sst_->setCurrentIndex(4);
    MakeContentsScrollable(*this);
    tips_->AddBare(findChild<QWidget*>(QStringLiteral("FKankyoContents")));
    adjustSize();
    if (const QScreen* screen = QApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    KeepOnScreen(*this);
}

SettingsWindow::~SettingsWindow() = default;

QWidget* SettingsWindow::BuildAboutTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* about = new QLabel(
        QStringLiteral("各機能の設定画面です。　上のタブをクリックしてください。"), page);
    about->setObjectName(QStringLiteral("lblKAbout"));
    layout->addWidget(about);
    layout->addStretch();
    return page;
}

QWidget* SettingsWindow::BuildCheckTab(const TaskRegistry& tasks) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    const char* const captions[3] = {" 【 の前の空白をチェックしない(&K)",
                                     "  段落番号に関するチェックをしない(&N)",
                                     "　番号振りを選択できなくする(&B)"};
    for (int i = 0; i < 3; ++i) {
        chkSet_[i] = new QCheckBox(QString::fromUtf8(captions[i]), page);
        chkSet_[i]->setObjectName(QStringLiteral("chkSet(%1)").arg(i));
        layout->addWidget(chkSet_[i]);
    }
    auto* row = new QHBoxLayout;
    auto* musiLabel = new QLabel(QStringLiteral("行頭の無視する１文字(&G)"), page);
    txtMusiChar_ = new QLineEdit(page);
    txtMusiChar_->setObjectName(QStringLiteral("txtMusiChar"));
    txtMusiChar_->setFixedWidth(60);
    musiLabel->setBuddy(txtMusiChar_);
    row->addWidget(musiLabel);
    row->addWidget(txtMusiChar_);
    row->addStretch();
    layout->addLayout(row);

    auto* layoutRow = new QHBoxLayout;
    auto* layoutLabel = new QLabel(QStringLiteral("書式の基準(&L)"), page);
    layoutBox_ = new QComboBox(page);
    layoutBox_->setObjectName(QStringLiteral("cboLayout"));
    layoutBox_->addItems({QStringLiteral("自動判別"),
                          QStringLiteral("旧様式（2003年6月以前の出願）"),
                          QStringLiteral("現行様式（2009年以降の出願）")});
    layoutLabel->setBuddy(layoutBox_);
    layoutRow->addWidget(layoutLabel);
    layoutRow->addWidget(layoutBox_);
    layoutRow->addStretch();
    layout->addLayout(layoutRow);

    // In the order of InputEncoding.
    auto* encodingRow = new QHBoxLayout;
    auto* encodingLabel = new QLabel(QStringLiteral("テキストの文字コード(&E)"), page);
    encodingBox_ = new QComboBox(page);
    encodingBox_->setObjectName(QStringLiteral("cboEncoding"));
    encodingBox_->addItems({QStringLiteral("自動判別（Shift-JIS・UTF-8・UTF-16）"),
                            QStringLiteral("Shift-JIS"), QStringLiteral("UTF-8")});
    encodingLabel->setBuddy(encodingBox_);
    encodingRow->addWidget(encodingLabel);
    encodingRow->addWidget(encodingBox_);
    encodingRow->addStretch();
    layout->addLayout(encodingRow);
    // One box for each option of each task, in the order of the table, two
    // to a row so the tab keeps its height as tasks are added.
    auto* options = new QGridLayout;
    layout->addLayout(options);
    int placed = 0;
    for (const TaskEntry& task : tasks.Tasks()) {
        for (const TaskOption& option : task.options) {
            QString caption = QStringLiteral("  ") + QString::fromStdString(option.label);
            if (!option.accessKey.empty())
                caption += QStringLiteral("(&%1)").arg(QString::fromStdString(option.accessKey));
            auto* box = new QCheckBox(caption, page);
            box->setObjectName(
                QStringLiteral("chkOption(%1)").arg(QString::fromStdString(option.key)));
            // Partly ticked: unset, as the layout says.
            box->setTristate(option.followsLayout);
            options->addWidget(box, placed / 2, placed % 2);
            ++placed;
            optionBoxes_.push_back({option, box});
        }
    }
    layout->addStretch();
    return page;
}

QWidget* SettingsWindow::BuildFileTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const char* const captions[4] = {"願書ファイル名(&G)", "明細書ファイル名(&M)",
                                     "要約書ファイル名(&Y)", "整理番号名(&S)"};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromUtf8(captions[i]), page);
        txtFName_[i] = new QLineEdit(page);
        txtFName_[i]->setObjectName(QStringLiteral("txtFName(%1)").arg(i));
        txtFName_[i]->setFixedWidth(140);
        label->setBuddy(txtFName_[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(txtFName_[i], i, 1);
    }
    auto* about = MultiLineLabel({QStringLiteral("拡張子( .TXT等)は不要です"),
                                  QStringLiteral("変動部分を ｢ * ｣ として前後に文字を付けて"),
                                  QStringLiteral("例えば、123G ,123M ,123Y ,123 の場合は"),
                                  QStringLiteral("*G , *M , *Y , *  としてください")},
                                 page);
    about->setObjectName(QStringLiteral("lblAboutFN"));
    grid->addWidget(about, 0, 2, 4, 1, Qt::AlignTop);

    auto* jstxLabel = new QLabel(QStringLiteral("JSTXT.EXEの場所(&J)"), page);
    txtWordJstxt_ = new QLineEdit(page);
    txtWordJstxt_->setObjectName(QStringLiteral("txtWordJstxt"));
    jstxLabel->setBuddy(txtWordJstxt_);
    comRef_ = new QPushButton(QStringLiteral("参照(&R)"), page);
    comRef_->setObjectName(QStringLiteral("comRef"));
    comRef_->setAutoDefault(false);
    grid->addWidget(jstxLabel, 4, 0, 1, 3);
    auto* row = new QHBoxLayout;
    row->addWidget(txtWordJstxt_, 1);
    row->addWidget(comRef_);
    grid->addLayout(row, 5, 0, 1, 3);

    // The editor of 編集: a preset fills the command line, which stays editable.
    auto* editorLabel = new QLabel(QStringLiteral("編集に使うエディタ(&T)"), page);
    cboEditor_ = new QComboBox(page);
    cboEditor_->setObjectName(QStringLiteral("cboEditor"));
    cboEditor_->addItem(QStringLiteral("関連付けられたプログラム"), QString());
    for (const EditorPreset& preset : EditorPresets()) {
        cboEditor_->addItem(QString::fromUtf8(preset.label), QString::fromUtf8(preset.command));
    }
    txtEditor_ = new QLineEdit(page);
    txtEditor_->setObjectName(QStringLiteral("txtEditor"));
    txtEditor_->setPlaceholderText(QStringLiteral("例: gedit +{line} {file}"));
    editorLabel->setBuddy(cboEditor_);
    connect(cboEditor_, &QComboBox::activated, this,
            [this](int index) { txtEditor_->setText(cboEditor_->itemData(index).toString()); });
    connect(txtEditor_, &QLineEdit::textEdited, this, [this] { ShowEditorPreset(); });
    grid->addWidget(editorLabel, 6, 0, 1, 3);
    auto* editorRow = new QHBoxLayout;
    editorRow->addWidget(cboEditor_);
    editorRow->addWidget(txtEditor_, 1);
    grid->addLayout(editorRow, 7, 0, 1, 3);
    auto* editorAbout =
        new QLabel(QStringLiteral("{file} はファイル名に、{line} は行番号に置き換わります"), page);
    editorAbout->setObjectName(QStringLiteral("lblEditorAbout"));
    grid->addWidget(editorAbout, 8, 0, 1, 3);
    grid->setRowStretch(9, 1);
    connect(comRef_, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getOpenFileName(
            this, QStringLiteral("JSTXT.EXEの指定"), FromNative(state_.dataFolder),
            QStringLiteral("実行ﾌｧｲﾙ(*.exe);;すべてのﾌｧｲﾙ(*)"), nullptr, QFileDialog::ReadOnly);
        ChooseConverter(chosen);
    });
    return page;
}

QWidget* SettingsWindow::BuildPartyTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(1);
    grid->setContentsMargins(6, 4, 6, 4);
    const char* const codeCaptions[2] = {"出願人ｺｰﾄﾞ:", "弁理士ｺｰﾄﾞ:"};
    const char* const hints[2] = {"↓F4,↑F5", "↓F6,↑F7"};
    auto* codes = new QHBoxLayout;
    for (int kind = 0; kind < 2; ++kind) {
        codes->addWidget(new QLabel(QString::fromUtf8(codeCaptions[kind]), page));
        txtNinNo_[kind] = new QLineEdit(page);
        txtNinNo_[kind]->setObjectName(QStringLiteral("txtNinNo(%1)").arg(kind));
        txtNinNo_[kind]->setFixedWidth(48);
        txtNinNo_[kind]->installEventFilter(this);
        codes->addWidget(txtNinNo_[kind]);
        // The spin button: down goes back, up goes forward.
        auto* spin = new QWidget(page);
        spin->setObjectName(QStringLiteral("spb(%1)").arg(kind));
        auto* arrows = new QVBoxLayout(spin);
        arrows->setContentsMargins(0, 0, 0, 0);
        arrows->setSpacing(0);
        auto* up = new QToolButton(spin);
        up->setObjectName(QStringLiteral("up"));
        up->setArrowType(Qt::UpArrow);
        up->setFixedSize(18, 11);
        auto* down = new QToolButton(spin);
        down->setObjectName(QStringLiteral("down"));
        down->setArrowType(Qt::DownArrow);
        down->setFixedSize(18, 11);
        arrows->addWidget(up);
        arrows->addWidget(down);
        connect(up, &QToolButton::clicked, this, [this, kind] { MoveRecord(kind, true); });
        connect(down, &QToolButton::clicked, this, [this, kind] { MoveRecord(kind, false); });
        spb_[kind] = spin;
        codes->addWidget(spin);
        codes->addWidget(new QLabel(QString::fromUtf8(hints[kind]), page));
        codes->addSpacing(16);
        connect(txtNinNo_[kind], &QLineEdit::textEdited, this, [this, kind] { CodeTyped(kind); });
        connect(txtNinNo_[kind], &QLineEdit::returnPressed, this,
                [this, kind] { CodeTyped(kind); });
    }
    chkDefNin_ = new QCheckBox(QStringLiteral(" ﾃﾞﾌｫﾙﾄで用いる(&D&ｼ)"), page);
    chkDefNin_->setObjectName(QStringLiteral("chkDefNin"));
    codes->addWidget(chkDefNin_);
    codes->addStretch();
    grid->addLayout(codes, 0, 0, 1, 2);

    const char* const captions[6] = {"【識別番号】(&B&ｺ)",
                                     "【郵便番号】(&Y)",
                                     "【住所又は居所】(&J)   （複数行可能）",
                                     "【氏名又は名称】(&M&ﾓ)  （複数行可能）",
                                     "【電話番号】(&D&ｼ)         （複数行可能）",
                                     "末尾(&E)（複数行可能）"};
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(QString::fromUtf8(captions[i]), page);
        QWidget* box = nullptr;
        if (i < 2) {
            ganLines_[i] = new QLineEdit(page);
            box = ganLines_[i];
        } else {
            ganTexts_[i - 2] = new QPlainTextEdit(page);
            ganTexts_[i - 2]->setTabChangesFocus(true);
            ganTexts_[i - 2]->setFixedHeight(ganTexts_[i - 2]->fontMetrics().lineSpacing() * 2 + 6);
            box = ganTexts_[i - 2];
        }
        box->setObjectName(QStringLiteral("txtGan(%1)").arg(i));
        box->installEventFilter(this);
        label->setBuddy(box);
        grid->addWidget(label, 1 + i, 0, Qt::AlignTop);
        grid->addWidget(box, 1 + i, 1);
    }
    connect(ganTexts_[3], &QPlainTextEdit::textChanged, this, [this] {
        if (showing_) return;
        ControlsToView();
        if (parties_.TailChanged()) ViewToControls();
    });
    auto* about =
        MultiLineLabel({QStringLiteral("願書生成のための情報を入力します。"),
                        // The files as they are named in the data folder.
                        QStringLiteral("これらは %1、%2 に保存されます。")
                            .arg(FileNameOf(PartyFilePath(state_.dataFolder, kApplicants)),
                                 FileNameOf(PartyFilePath(state_.dataFolder, kAttorneys))),
                        QStringLiteral("テキストエディタで編集することもできます。")},
                       page);
    about->setObjectName(QStringLiteral("lblNinAbout"));
    auto* jusho = MultiLineLabel(
        {QStringLiteral("【国籍】等さらに項目が必要な場合は改行して複数行入力します。"),
         QStringLiteral("第２行目以降は必要ならば１１の全角空白を入れてください。")},
        page);
    jusho->setObjectName(QStringLiteral("lblJushoAbout"));
    grid->addWidget(jusho, 7, 0, 1, 2);
    grid->addWidget(about, 8, 0, 1, 2);
    return page;
}

QWidget* SettingsWindow::BuildFormTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("特許庁長官の氏名(&C)"), page);
    txtKan_ = new QLineEdit(page);
    txtKan_->setObjectName(QStringLiteral("txtKan"));
    txtKan_->setFixedWidth(220);
    label->setBuddy(txtKan_);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(txtKan_);
    row->addWidget(new QLabel(QStringLiteral("殿"), page));
    row->addStretch();
    layout->addLayout(row);
    chkSet_[4] = new QCheckBox(QStringLiteral(" パリ条約優先をデフォルトに(&P)"), page);
    chkSet_[4]->setObjectName(QStringLiteral("chkSet(4)"));
    layout->addWidget(chkSet_[4]);
    layout->addStretch();
    return page;
}

void SettingsWindow::BuildMenu() {
    auto* bar = new QMenuBar(this);
    QMenu* menu = bar->addMenu(QStringLiteral("出願人等ｺｰﾄﾞ(&F)"));
    menu->setObjectName(QStringLiteral("mnuTab"));
    auto add = [this, menu](const char* name, const char* caption, Qt::Key key, int kind,
                            bool forward) {
        QAction* item = menu->addAction(QString::fromUtf8(caption));
        item->setObjectName(QString::fromLatin1(name));
        item->setShortcut(key);
        item->setShortcutContext(Qt::WindowShortcut);
        addAction(item);
        connect(item, &QAction::triggered, this, [this, kind, forward] {
            sst_->setCurrentIndex(3);
            MoveRecord(kind, forward);
        });
    };
    add("mnuGanDown", "出願人↓(&V)", Qt::Key_F4, kApplicants, false);
    add("mnuGanUp", "出願人↑(&F)", Qt::Key_F5, kApplicants, true);
    menu->addSeparator();
    add("mnuBenDown", "弁理士↓(&C)", Qt::Key_F6, kAttorneys, false);
    add("mnuBenUp", "弁理士↑(&D)", Qt::Key_F7, kAttorneys, true);
    // On the row of the tabs, before the buttons: a menu bar of its own would take a row.
    if (auto* row = qobject_cast<QHBoxLayout*>(sst_->cornerWidget(Qt::TopRightCorner)->layout()))
        row->insertWidget(0, bar);
}

void SettingsWindow::BuildTips() {
    tips_ = new TipBox(this);
    tips_->AddBare(this);
    tips_->AddBare(sst_->tabBar());
    // The pages are the window's background too: the controls sit on them.
    for (int i = 0; i < sst_->count(); ++i) tips_->AddBare(sst_->widget(i));
    tips_->Add(comOK_, QStringLiteral("環境設定を更新して、この窓を閉じます"),
               TipBox::RightAt(1.0));
    tips_->Add(comCancel_, QStringLiteral("環境設定を更新せずに、この窓を閉じます"),
               TipBox::RightAt(1.0));
    tips_->Add(comHelp_, QStringLiteral("この環境設定ｳｨﾝﾄﾞｳの説明を表示します"),
               TipBox::RightAt(1.2));
    tips_->Add(chkSet_[0], QStringLiteral("書式チェックにて「【 」の前の空白数をチェックしません"));
    tips_->Add(chkSet_[1], QStringLiteral("書式チェックにて、段落番号の整合性をチェックしません"));
    tips_->Add(chkSet_[4],
               QStringLiteral("願書生成にて、パリ条約優先権主張出願をデフォルトにします"));
    tips_->Add(txtMusiChar_, QStringLiteral("指定した行頭の１文字を無視します"));
    const QString pattern =
        QStringLiteral("変動部分を「*」としてこれに文字を加えて、ファイル名の規則性を指定します");
    tips_->Add(txtFName_[0], pattern);
    tips_->Add(txtFName_[1], pattern);
    tips_->Add(txtFName_[2], pattern, TipBox::LeftAt(0.3));
    tips_->Add(
        txtFName_[3],
        QStringLiteral(
            "変動部分を「*」としてこれに文字を加えて、願書に用いる識別番号の規則性を指定します"),
        TipBox::LeftAt(0.3));
    tips_->Add(
        txtWordJstxt_,
        QStringLiteral("一太郎Ver.4～6のファイルを扱うのに必要な「JSTXT.EXE」の場所を指定します"));
    tips_->Add(comRef_, QStringLiteral("「JSTXT.EXE」の場所を探します"));
    tips_->Add(txtNinNo_[0],
               QStringLiteral("出願人のコードを入力して又は右のボタンをクリックして指定します"));
    tips_->Add(txtNinNo_[1],
               QStringLiteral("弁理士のコードを入力して又は右のボタンをクリックして指定します"));
    tips_->Add(chkDefNin_, QStringLiteral("出願人、弁理士をデフォルトで用いる場合に指定します"));
    for (int i = 0; i < 3; ++i) tips_->Add(ganTexts_[i], QStringLiteral("複数行の入力が可能です"));
    tips_->Add(ganTexts_[3], QStringLiteral("願書ファイルの末尾につけます"));
    tips_->Add(txtKan_, QStringLiteral("現在の特許庁長官の氏名を入力します"));
    tips_->Add(encodingBox_, QStringLiteral("文書のテキストを読む文字コードを選びます"));
    for (const OptionBoxEntry& entry : optionBoxes_) {
        if (!entry.option.tip.empty())
            tips_->Add(entry.box, QString::fromStdString(entry.option.tip));
    }
}

void SettingsWindow::LoadValues() {
    const SettingsForm form = SettingsFormOf(state_);
    chkSet_[0]->setChecked(form.skipBlankCheck);
    chkSet_[1]->setChecked(form.skipParagraphChecks);
    chkSet_[2]->setChecked(form.forbidRenumbering);
    chkSet_[4]->setChecked(form.parisDefault);
    txtMusiChar_->setText(FromSj(form.ignoreChar));
    layoutBox_->setCurrentIndex(static_cast<int>(form.layoutProfile));
    for (const OptionBoxEntry& entry : optionBoxes_) {
        const std::optional<bool> value = form.taskOptions.Get(entry.option.key);
        if (entry.option.followsLayout) {
            entry.box->setCheckState(!value   ? Qt::PartiallyChecked
                                     : *value ? Qt::Checked
                                              : Qt::Unchecked);
        } else {
            entry.box->setChecked(value.value_or(entry.option.defaultOn));
        }
    }
    encodingBox_->setCurrentIndex(static_cast<int>(form.inputEncoding));
    for (int i = 0; i < 4; ++i) txtFName_[i]->setText(FromNative(form.fileNamePatterns[i]));
    txtWordJstxt_->setText(FromNative(form.jstxPath));
    txtEditor_->setText(FromNative(form.editorCommand));
    ShowEditorPreset();
    txtKan_->setText(FromSj(form.commissionerName));
    parties_.Load(state_.dataFolder);
    ViewToControls();
}

void SettingsWindow::ShowEditorPreset() {
    // A command of the user's own matches no entry: the box then shows none.
    const QString command = txtEditor_->text().trimmed();
    cboEditor_->setCurrentIndex(command.isEmpty() ? 0 : cboEditor_->findData(command));
}

QCheckBox* SettingsWindow::OptionBox(std::string_view key) const {
    for (const OptionBoxEntry& entry : optionBoxes_) {
        if (entry.option.key == key) return entry.box;
    }
    return nullptr;
}

SettingsForm SettingsWindow::FormValues() const {
    SettingsForm form;
    form.skipBlankCheck = chkSet_[0]->isChecked();
    form.skipParagraphChecks = chkSet_[1]->isChecked();
    form.forbidRenumbering = chkSet_[2]->isChecked();
    form.parisDefault = chkSet_[4]->isChecked();
    form.layoutProfile = static_cast<LayoutProfile>(std::max(0, layoutBox_->currentIndex()));
    form.taskOptions = state_.settings.taskOptions;
    for (const OptionBoxEntry& entry : optionBoxes_) {
        if (entry.box->checkState() == Qt::PartiallyChecked) {
            form.taskOptions.Set(entry.option.key, std::nullopt);
        } else {
            form.taskOptions.Set(entry.option.key, entry.box->isChecked());
        }
    }
    form.inputEncoding = static_cast<InputEncoding>(std::max(0, encodingBox_->currentIndex()));
    form.ignoreChar = ToSj(txtMusiChar_->text());
    for (int i = 0; i < 4; ++i) form.fileNamePatterns[i] = ToNative(txtFName_[i]->text());
    form.jstxPath = ToNative(txtWordJstxt_->text());
    form.editorCommand = ToNative(txtEditor_->text());
    form.commissionerName = ToSj(txtKan_->text());
    return form;
}

QString SettingsWindow::GanText(int index) const {
    return index < 2 ? ganLines_[index]->text() : ganTexts_[index - 2]->toPlainText();
}

void SettingsWindow::SetGanText(int index, const QString& text) {
    if (index < 2) {
        ganLines_[index]->setText(text);
    } else {
        ganTexts_[index - 2]->setPlainText(text);
    }
}

QWidget* SettingsWindow::GanBox(int index) const {
    return index < 2 ? static_cast<QWidget*>(ganLines_[index]) : ganTexts_[index - 2];
}

void SettingsWindow::ControlsToView() {
    PartyTable::View& view = parties_.view();
    view.defaultTicked = chkDefNin_->isChecked();
    for (int i = 0; i < 6; ++i) view.boxes[i] = ViewText(GanText(i));
    for (int kind = 0; kind < 2; ++kind) view.codeBoxes[kind] = ToSj(txtNinNo_[kind]->text());
}

void SettingsWindow::ViewToControls() {
    showing_ = true;
    const PartyTable::View& view = parties_.view();
    chkDefNin_->setChecked(view.defaultTicked);
    for (int i = 0; i < 6; ++i) {
        if (GanText(i) != BoxText(view.boxes[i])) SetGanText(i, BoxText(view.boxes[i]));
    }
    for (int kind = 0; kind < 2; ++kind) {
        const QString code = FromSj(view.codeBoxes[kind]);
        if (txtNinNo_[kind]->text() != code) txtNinNo_[kind]->setText(code);
        // Grey marks the kind that is not shown; the box still takes the focus to switch.
        txtNinNo_[kind]->setStyleSheet(view.codeBoxGrey[kind]
                                           ? QStringLiteral("QLineEdit { background: #D4D0C8; }")
                                           : QString());
    }
    showing_ = false;
}

void SettingsWindow::Moved(PartyTable::Move result) {
    if (result == PartyTable::Move::kBeep) QApplication::beep();
    ViewToControls();
}

void SettingsWindow::MoveRecord(int kind, bool forward) {
    ControlsToView();
    Moved(forward ? parties_.MoveForward(kind) : parties_.MoveBack(kind));
}

void SettingsWindow::CodeTyped(int kind) {
    if (showing_) return;
    ControlsToView();
    Moved(parties_.GoToTyped(kind));
}

void SettingsWindow::StoreShown() {
    ControlsToView();
    if (parties_.RestNin(parties_.NinKind(), parties_.NinNo())) ViewToControls();
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (showing_) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        for (int kind = 0; kind < 2; ++kind) {
            if (watched == txtNinNo_[kind] && kind != parties_.NinKind()) {
                ControlsToView();
                if (parties_.RestNin(parties_.NinKind(), parties_.NinNo()))
                    parties_.NinKindChanged(kind);
                ViewToControls();
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 6; ++i) {
            if (watched == GanBox(i)) StoreShown();
        }
    } else if (event->type() == QEvent::KeyPress && watched == sst_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Ok();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SettingsWindow::ChooseConverter(const QString& chosen) {
    if (!chosen.isEmpty()) txtWordJstxt_->setText(chosen);
}

bool SettingsWindow::Ok() {
    if (const auto refusal = ApplySettingsForm(state_, FormValues(), applyRenumberingLock_)) {
        ui_.ShowMessage(refusal->message.title, refusal->message.text);
        sst_->setCurrentIndex(2);
        txtFName_[refusal->patternBox]->setFocus();
        return false;
    }

    ControlsToView();
    // A record the party file cannot hold, or a file that cannot be written, keeps
    // the window open: the typed data would otherwise be lost silently.
    if (!parties_.Save(state_.dataFolder)) {
        ViewToControls();
        return false;
    }
    accept();
    return true;
}

void SettingsWindow::Cancel() { reject(); }

}  // namespace kiran::gui
