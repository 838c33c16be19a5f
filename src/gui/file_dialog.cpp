/*
 * Lets the user pick one or more files by browsing folders, volumes and name patterns, or by
 * typing a path. Double clicks, the drive box and typed paths all end in SetFolder, which alone
 * changes folder_ and then brings the path box, the drive box and both lists in line with it.
 * Accept hands the selected names, the folder and the pattern to AcceptFileSelection, which may
 * refuse them and so keep the dialog open. ProgramState carries the folder and pattern between
 * openings; text passes through ToNative and FromNative on its way there and back.
 */
#include "gui/file_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStorageInfo>
#include <QUrl>
#include <QVBoxLayout>

#include "common/unicode.h"
#include "gui/gui_font.h"
#include "gui/gui_text.h"
#include "gui/help_viewer.h"
#include "session/file_patterns.h"
#include "session/file_selection.h"

namespace kiran::gui {
namespace {

// Holds the full path of a folder row, because the row's text is indented and starts with a
// marker.
constexpr int kPathRole = Qt::UserRole;

}  // namespace

QStringList PatternList(const std::array<std::string, 4>& fileKinds) {
    QStringList list;
    for (const std::string& pattern : FilePatternList(fileKinds)) list << FromNative(pattern);
    return list;
}

// `closing` tells RememberFilePattern which way the dialog was left: by the window frame or by ＯＫ.
void RememberPattern(ProgramState& state, const QString& typed, bool closing) {
    RememberFilePattern(state, ToNative(typed),
                        closing ? PatternExit::kClosedByFrame : PatternExit::kOk);
}

FileSelectionDialog::FileSelectionDialog(ProgramState& state, Ui& ui, HelpViewer& help,
                                         QWidget* parent)
    : QDialog(parent), state_(state), ui_(ui), help_(help) {
    setObjectName(QStringLiteral("FileIO"));
    setWindowTitle(QStringLiteral("ファイルを開く"));
    setFont(ProgramFont());
    BuildControls();

    const std::string startPattern = StartPattern(state_);
    // The patterns go in before the edit text: the first item added to an empty combo box becomes
    // current and would overwrite a text set earlier.
    combo1_->addItems(PatternList(state_.settings.fileKinds));
    combo1_->setEditText(FromNative(startPattern));
    // The drive box must be filled before SetFolder, which looks for the folder's root among its
    // entries. A start folder that is empty, gone or unreadable gives way to the home folder.
    FillDrives();
    if (!SetFolder(FromNative(state_.run.fileDir))) SetFolder(QDir::homePath());

    // Connected only now, so that filling the box above does not list files before there is a
    // folder. From here on each change of the text, even a single typed character, filters the
    // list again.
    connect(combo1_, &QComboBox::currentTextChanged, this, [this] { RefreshFiles(); });
    // The size has to be final before centring, since half of it is subtracted: a 500 x 300 dialog
    // on a 1920 x 1040 area at the origin goes to (959 - 249, 519 - 149) = (710, 370).
    adjustSize();
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

void FileSelectionDialog::BuildControls() {
    auto* grid = new QGridLayout(this);
    auto* label1 = new QLabel(QStringLiteral("ファイルを指定してください（複数指定可）"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFont(ProgramFont(9.0, true));
    grid->addWidget(label1, 0, 0, 1, 3);

    file1_ = new QListWidget(this);
    file1_->setObjectName(QStringLiteral("File1"));
    file1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    file1_->setMinimumSize(230, 140);
    auto* label2 = new QLabel(QStringLiteral("ﾌｧｲﾙ(&F)"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setBuddy(file1_);

    dir1_ = new QListWidget(this);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    dir1_->setMinimumSize(230, 140);
    auto* label4 = new QLabel(QStringLiteral("ﾊﾟｽ(&P)"), this);
    label4->setObjectName(QStringLiteral("Label4"));
    label4->setBuddy(dir1_);

    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    // Without this, Enter in the editable box would add the typed pattern to its list.
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    auto* label3 = new QLabel(QStringLiteral("ﾌｧｲﾙの種類(&K)"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setBuddy(combo1_);

    drive1_ = new QComboBox(this);
    drive1_->setObjectName(QStringLiteral("Drive1"));
    auto* label5 = new QLabel(QStringLiteral("ﾄﾞﾗｲﾌﾞ(&D)"), this);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setBuddy(drive1_);

    grid->addWidget(label2, 1, 0);
    grid->addWidget(file1_, 2, 0);
    grid->addWidget(label3, 3, 0);
    grid->addWidget(combo1_, 4, 0);
    grid->addWidget(label4, 1, 1);
    grid->addWidget(dir1_, 2, 1);
    grid->addWidget(label5, 3, 1);
    grid->addWidget(drive1_, 4, 1);

    // A folder or file path typed or pasted, for folders the lists are slow to reach.
    path1_ = new QLineEdit(this);
    path1_->setObjectName(QStringLiteral("txtPath"));
    path1_->setClearButtonEnabled(true);
    auto* label6 = new QLabel(QStringLiteral("場所(&L)"), this);
    label6->setObjectName(QStringLiteral("Label6"));
    label6->setBuddy(path1_);
    grid->addWidget(label6, 5, 0);
    grid->addWidget(path1_, 6, 0, 1, 3);

    auto* buttons = new QVBoxLayout;
    comOK_ = new QPushButton(QStringLiteral("ＯＫ"), this);
    comOK_->setObjectName(QStringLiteral("ComOK"));
    comOK_->setDefault(true);
    comCancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    comCancel_->setObjectName(QStringLiteral("ComCancel"));
    comHelp_ = new QPushButton(QStringLiteral("ﾍﾙﾌﾟ"), this);
    comHelp_->setObjectName(QStringLiteral("comHelp"));
    buttons->addWidget(comOK_);
    buttons->addWidget(comCancel_);
    buttons->addWidget(comHelp_);
    buttons->addStretch();
    grid->addLayout(buttons, 2, 2);

    connect(comOK_, &QPushButton::clicked, this, &FileSelectionDialog::Accept);
    connect(comCancel_, &QPushButton::clicked, this, &FileSelectionDialog::Cancel);
    connect(comHelp_, &QPushButton::clicked, this, [this] { help_.ShowTopic(kHelpFileDialog); });
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, [this] { help_.ShowTopic(kHelpFileDialog); });
    connect(file1_, &QListWidget::itemDoubleClicked, this, [this] {
        if (file1_->count() > 0) Accept();
    });
    // toString() yields a copy of the path before SetFolder runs. That matters because SetFolder
    // clears this list and thereby deletes `item`.
    connect(dir1_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { SetFolder(item->data(kPathRole).toString()); });
    // activated comes only from a choice by the user, so the setCurrentIndex call in SelectDriveOf
    // does not lead back into DriveChosen.
    connect(drive1_, &QComboBox::activated, this, &FileSelectionDialog::DriveChosen);
    file1_->installEventFilter(this);
    dir1_->installEventFilter(this);
    path1_->installEventFilter(this);
}

// Strips blanks and one pair of quotes first, so that the tests for "~" and "file:" see the real
// start of the path. A relative path counts from folder_, and an empty text simply reads the
// current folder again. True when the dialog moved to the folder, or to the folder of the file
// named.
bool FileSelectionDialog::GoToTypedPath(const QString& typed) {
    QString path = typed.trimmed();
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    if (path.startsWith(QLatin1Char('~'))) path.replace(0, 1, QDir::homePath());
    // A path pasted from a file manager may come as a file: URL.
    if (path.startsWith(QStringLiteral("file:"))) path = QUrl(path).toLocalFile();
    const QFileInfo info(QDir(folder_).absoluteFilePath(path));
    if (info.isDir() && SetFolder(info.absoluteFilePath())) return true;
    if (info.isFile() && SetFolder(info.absolutePath())) {
        file1_->clearSelection();
        // Searched after SetFolder has refilled the list, ignoring case. A file that the current
        // pattern filters out is not in the list; the folder is then shown with nothing selected.
        const auto found = file1_->findItems(info.fileName(), Qt::MatchFixedString);
        if (!found.isEmpty()) {
            found.front()->setSelected(true);
            file1_->setCurrentItem(found.front());
        }
        return true;
    }
    // Also reached for a folder that exists but that SetFolder turned down as unreadable.
    ui_.ShowMessage(kTitleProgram, ToSj(QStringLiteral("[ %1 ] が見つかりません。").arg(path)));
    return false;
}

void FileSelectionDialog::FillDrives() {
    QStringList roots;
    for (const QFileInfo& drive : QDir::drives())
        roots << QDir::cleanPath(drive.absoluteFilePath());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady()) roots << QDir::cleanPath(volume.rootPath());
    }
    // The home folder stands beside the volumes: on a desktop with one volume it
    // is the place most documents are in.
    roots << QDir::cleanPath(QDir::homePath());
    // Works because each source went through cleanPath, so one place reported twice has the same
    // spelling.
    roots.removeDuplicates();
    roots.sort();
    drive1_->clear();
    for (const QString& root : roots) drive1_->addItem(root, root);
}

// Selects the longest root that contains `path`, as roots can lie inside each other. With "/" and
// "/home/u" in the box, "/home/u/docs" matches both and the length 7 beats 1. The slash added to a
// root keeps "/home/u2" from matching "/home/u"; "/" already ends in one. Without a match the
// index is -1 and the box shows no selection.
void FileSelectionDialog::SelectDriveOf(const QString& path) {
    int best = -1;
    int bestLength = -1;
    for (int i = 0; i < drive1_->count(); ++i) {
        const QString root = drive1_->itemData(i).toString();
        const bool inside =
            path == root ||
            path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
        if (inside && root.size() > bestLength) {
            best = i;
            bestLength = static_cast<int>(root.size());
        }
    }
    drive1_->setCurrentIndex(best);
}

void FileSelectionDialog::DriveChosen(int index) {
    const QString root = drive1_->itemData(index).toString();
    const QDir dir(root);
    if (!dir.exists() || !dir.isReadable()) {
        ui_.ShowMessage(kTitleProgram,
                        ToSj(QStringLiteral("ドライブ %1 を読めません。").arg(root)));
        // The box already shows the refused drive, so it is set back to the one of the folder
        // still displayed.
        SelectDriveOf(folder_);
        return;
    }
    SetFolder(root);
}

// Checks everything before it changes anything: on false, folder_, the boxes and the lists are as
// they were.
bool FileSelectionDialog::SetFolder(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (!info.isDir() || !info.isReadable()) return false;
    // Stored absolute and cleaned ("/home/u/docs/../" becomes "/home/u"), which the prefix
    // comparison in SelectDriveOf relies on. It must be set before the two refreshes, since both
    // read folder_.
    folder_ = QDir::cleanPath(info.absoluteFilePath());
    path1_->setText(QDir::toNativeSeparators(folder_));
    SelectDriveOf(folder_);
    RefreshFolders();
    RefreshFiles();
    return true;
}

void FileSelectionDialog::RefreshFolders() {
    dir1_->clear();
    // The folders from the root down to the current one, then its subfolders, indented.
    QStringList chain;
    // Climbs to the root and prepends each step, so "/home/u" gives "/", "/home", "/home/u" at
    // depths 0, 1 and 2, and its subfolders are indented at depth 3. The climb also ends where a
    // parent cannot be entered.
    for (QDir dir(folder_);;) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp()) break;
    }
    int depth = 0;
    for (const QString& path : chain) {
        // fileName() of a root is empty, so a root shows its path instead.
        const QString name = QDir(path).isRoot() ? path : QFileInfo(path).fileName();
        auto* item =
            new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("▼ ") + name);
        item->setData(kPathRole, path);
        dir1_->addItem(item);
        ++depth;
    }
    // Done before the subfolders are added, while the last row is still the current folder.
    dir1_->setCurrentRow(dir1_->count() - 1);
    const QStringList subfolders =
        QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders) {
        auto* item =
            new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("▷ ") + name);
        item->setData(kPathRole, QDir(folder_).filePath(name));
        dir1_->addItem(item);
    }
}

void FileSelectionDialog::RefreshFiles() {
    file1_->clear();
    // Patterns are separated by semicolons and empty parts are dropped: "*.txt;;*.doc" gives two
    // filters. A text without any pattern lists all files.
    const QStringList patterns = combo1_->currentText().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QDir dir(folder_);
    dir.setNameFilters(patterns.isEmpty() ? QStringList{QStringLiteral("*")} : patterns);
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    file1_->addItems(dir.entryList());
}

// Can be called repeatedly on one dialog, hence the reset of leaving_, which an earlier ＯＫ or
// ｷｬﾝｾﾙ left true. If the remembered folder can no longer be shown, the previous one stays and its
// files are read afresh.
bool FileSelectionDialog::Open(bool deselect) {
    leaving_ = false;
    RefreshFiles();
    if (!SetFolder(FromNative(state_.run.fileDir))) RefreshFiles();
    if (deselect) file1_->clearSelection();
    return exec() == QDialog::Accepted;
}

void FileSelectionDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    file1_->setFocus();
}

// Collects bare file names in list order; the folder travels separately. An empty selection is
// passed on too, and AcceptFileSelection decides about it. After a refusal the dialog stays open
// with its selection intact.
void FileSelectionDialog::Accept() {
    std::vector<std::string> names;
    for (int row = 0; row < file1_->count(); ++row) {
        if (file1_->item(row)->isSelected()) names.push_back(ToNative(file1_->item(row)->text()));
    }
    if (const auto refusal = AcceptFileSelection(state_, names, ToNative(folder_),
                                                 ToNative(combo1_->currentText()))) {
        ui_.ShowMessage(refusal->title, refusal->text);
        return;
    }
    leaving_ = true;
    accept();
}

void FileSelectionDialog::Cancel() {
    leaving_ = true;
    reject();
}

void FileSelectionDialog::closeEvent(QCloseEvent* event) {
    // leaving_ is still false when the window frame closes the dialog; folder and pattern are then
    // kept although no file was chosen. Accept and Cancel set it first, so this is skipped for
    // them.
    if (!leaving_) {
        KeepFolderAndPattern(state_, ToNative(folder_), ToNative(combo1_->currentText()));
        unloaded_ = true;
    }
    QDialog::closeEvent(event);
}

bool FileSelectionDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == path1_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter goes to the path; it must not end the dialog as ＯＫ would.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GoToTypedPath(path1_->text());
            return true;
        }
    }
    // Enter in either list means ＯＫ, so in the folder list it does not open the current row; a
    // double click does that. Returning true consumes the key, which would otherwise travel on to
    // the dialog and press the default button as well.
    if ((watched == file1_ || watched == dir1_) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            Cancel();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kiran::gui
