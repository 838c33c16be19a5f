/*
 * Lists a run's findings in a sortable table narrowed by three combo boxes, and reports the row
 * the user picks. Show stores the findings, builds one model row for each and tags it with its
 * index into findings_; the filter and the selection handler go back through that index, so
 * sorting does not lose the finding behind a row. Row numbers in the public methods count the rows
 * of filter_, not of model_. filling_ mutes the handlers while boxes and rows are rebuilt.
 */
#include "gui/findings_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "document/layout.h"
#include "gui/gui_text.h"

namespace kiran::gui {
namespace {

constexpr int kIndexRole = Qt::UserRole;     // column 0: index into the panel's findings
constexpr int kSortRole = Qt::UserRole + 1;  // every column: what it sorts by

// The order has to match the header labels and the add calls in Rebuild; kColumns, at the end, is
// the number of columns.
enum Column { kFile, kTask, kCode, kPlace, kMessage, kColumns };

// "  2頁 5行" as the listing writes it; a form line alone; nothing without a position.
QString PlaceText(const Finding& finding) {
    if (finding.position <= 0) return {};
    if (IsFormLineKind(finding.kind)) return QStringLiteral("%1行").arg(finding.position);
    const PagePosition at = PositionOf(finding.position);
    return QStringLiteral("%1頁%2行").arg(at.page, 3).arg(at.line, 2);
}

// The message with the label the listing puts before it.
QString MessageText(const Finding& finding) {
    const QString message = FromSj(finding.message).trimmed();
    const std::string& kind = finding.kind;
    switch (WhatKindNames(kind)) {
        case KindNames::kNothing:
            return message;
        case KindNames::kWord:
            // The first two bytes of kind are left out and the rest is the word shown; kind must
            // have at least two bytes, or substr throws.
            return QStringLiteral("「%1」 %2").arg(FromSj(kind.substr(2)), message);
        case KindNames::kTag:
            break;
    }
    // The numeral check's kind is the legend's entry, "１ 折り畳み傘"; the others' a tag.
    if (finding.task == "numerals") return QStringLiteral("%1 : %2").arg(FromSj(kind), message);
    return QStringLiteral("【%1】 %2").arg(FromSj(kind), message);
}

}  // namespace

// Judges a row by its finding, not by its cell texts. It refers to the panel's own vector, so a
// new list assigned there is seen without being handed over.
class FindingsFilter : public QSortFilterProxyModel {
  public:
    FindingsFilter(const std::vector<RunFinding>& findings, QObject* parent)
        : QSortFilterProxyModel(parent), findings_(findings) {
        setSortRole(kSortRole);
    }
    void Set(std::string task, std::string code, FindingsPanel::Kinds kinds) {
        task_ = std::move(task);
        code_ = std::move(code);
        kinds_ = kinds;
        invalidateFilter();
    }
    bool Accepts(const Finding& f) const {
        if (!task_.empty() && f.task != task_) return false;
        if (!code_.empty() && f.code != code_) return false;
        if (kinds_ == FindingsPanel::Kinds::kCounted && !f.counted) return false;
        if (kinds_ == FindingsPanel::Kinds::kNotes && f.counted) return false;
        return true;
    }

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& parent) const override {
        const QModelIndex first = sourceModel()->index(sourceRow, 0, parent);
        const int index = first.data(kIndexRole).toInt();
        // Show replaces findings_ before the old rows are removed, so an index can for a moment
        // lie past the end of a shorter list; such a row is hidden rather than looked up.
        if (index < 0 || index >= static_cast<int>(findings_.size())) return false;
        return Accepts(findings_[static_cast<std::size_t>(index)].finding);
    }

  private:
    const std::vector<RunFinding>& findings_;
    std::string task_;
    std::string code_;
    FindingsPanel::Kinds kinds_ = FindingsPanel::Kinds::kAll;
};

FindingsPanel::FindingsPanel(QWidget* parent)
    : QWidget(parent),
      model_(new QStandardItemModel(0, kColumns, this)),
      filter_(new FindingsFilter(findings_, this)),
      view_(new QTreeView(this)),
      taskBox_(new QComboBox(this)),
      codeBox_(new QComboBox(this)),
      kindBox_(new QComboBox(this)),
      narrow_(new QCheckBox(QStringLiteral("一覧の行だけ表示(&W)"), this)),
      checkAll_(new QPushButton(QStringLiteral("全ファイルを検査(&A)"), this)),
      counts_(new QLabel(this)) {
    setObjectName(QStringLiteral("findingsPanel"));
    model_->setHorizontalHeaderLabels({QStringLiteral("ファイル"), QStringLiteral("作業"),
                                       QStringLiteral("コード"), QStringLiteral("頁/行"),
                                       QStringLiteral("内容")});
    filter_->setSourceModel(model_);
    view_->setObjectName(QStringLiteral("lstFindings"));
    view_->setModel(filter_);
    view_->setRootIsDecorated(false);
    view_->setUniformRowHeights(true);
    view_->setAlternatingRowColors(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The listing's order until a heading is clicked.
    view_->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the header's indicator, so the indicator is set to no
    // column first.
    view_->setSortingEnabled(true);
    view_->header()->setStretchLastSection(true);

    taskBox_->setObjectName(QStringLiteral("cboFindingTask"));
    codeBox_->setObjectName(QStringLiteral("cboFindingCode"));
    kindBox_->setObjectName(QStringLiteral("cboFindingKind"));
    // The position in this box is cast to Kinds, so the items follow the enum: 0 all, 1 counted, 2
    // notes.
    kindBox_->addItems(
        {QStringLiteral("指摘と注記"), QStringLiteral("指摘のみ"), QStringLiteral("注記のみ")});
    narrow_->setObjectName(QStringLiteral("chkFindingsNarrow"));
    checkAll_->setObjectName(QStringLiteral("comCheckAll"));
    counts_->setObjectName(QStringLiteral("lblFindingCounts"));

    auto* filters = new QHBoxLayout;
    filters->setContentsMargins(0, 0, 0, 0);
    filters->addWidget(taskBox_);
    filters->addWidget(codeBox_, 1);
    filters->addWidget(kindBox_);
    filters->addWidget(narrow_);
    filters->addWidget(checkAll_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(filters);
    layout->addWidget(counts_);
    layout->addWidget(view_, 1);

    auto filtersChanged = [this] {
        if (filling_) return;
        filter_->Set(taskBox_->currentData().toString().toStdString(),
                     codeBox_->currentData().toString().toStdString(),
                     static_cast<Kinds>(std::max(0, kindBox_->currentIndex())));
        emit FilterChanged();
    };
    for (QComboBox* box : {taskBox_, codeBox_, kindBox_})
        connect(box, &QComboBox::currentIndexChanged, this, filtersChanged);
    connect(narrow_, &QCheckBox::toggled, this, [this] { emit FilterChanged(); });
    connect(checkAll_, &QPushButton::clicked, this, &FindingsPanel::CheckAllRequested);
    // setModel has created the selection model by now, so this connection has to come after it.
    // Rebuilding can change the current row too, hence the filling_ test.
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (filling_ || !current.isValid()) return;
                const int index = IndexAt(current.row());
                if (index < 0) return;
                emit FindingChosen(findings_[static_cast<std::size_t>(index)],
                                   indexInFile_[static_cast<std::size_t>(index)]);
            });
    FillFilterBoxes();
    ShowCounts();
}

FindingsPanel::~FindingsPanel() = default;

void FindingsPanel::SetTasks(TaskRegistry tasks) {
    tasks_ = std::move(tasks);
    FillFilterBoxes();
}

// Replaces the whole list. A code that no longer occurs falls back to すべてのコード. FilterChanged is
// not emitted here, so the caller has to refresh what depends on the shown rows.
void FindingsPanel::Show(const std::vector<RunFinding>& findings,
                         const std::vector<std::string>& fileNames) {
    filling_ = true;
    findings_ = findings;
    fileNames_ = fileNames;
    indexInFile_.assign(findings_.size(), 0);
    std::map<int, int> seen;
    // Numbers the findings within their file from 0: entries of files 1, 1, 2, 1 get 0, 1, 0, 2.
    for (std::size_t i = 0; i < findings_.size(); ++i) indexInFile_[i] = seen[findings_[i].file]++;
    Rebuild();
    FillFilterBoxes();
    filling_ = false;
    // The boxes were refilled with their handler muted, so the filter has to be given their values
    // here.
    filter_->Set(taskBox_->currentData().toString().toStdString(),
                 codeBox_->currentData().toString().toStdString(),
                 static_cast<Kinds>(std::max(0, kindBox_->currentIndex())));
    ShowCounts();
}

void FindingsPanel::Rebuild() {
    model_->removeRows(0, model_->rowCount());
    for (std::size_t i = 0; i < findings_.size(); ++i) {
        const RunFinding& found = findings_[i];
        const Finding& f = found.finding;
        // Files count from 1. A file of 0 turns into the largest size_t, fails the size test below
        // and is shown as its number, like one past the end of the names.
        const std::size_t file = static_cast<std::size_t>(found.file - 1);
        const QString fileName =
            file < fileNames_.size() ? FromNative(fileNames_[file]) : QString::number(found.file);
        const TaskEntry* task = tasks_.Find(f.task);
        const QString taskName = task != nullptr && !task->title.heading.empty()
                                     ? QString::fromStdString(task->title.heading)
                                     : QString::fromStdString(f.task);
        QList<QStandardItem*> row;
        // Appends the next column, so the calls below stay in Column order. The sort key is kept
        // apart from the text: file 10 comes after file 9 by number, whatever their names.
        auto add = [&row](const QString& text, const QVariant& sortKey) {
            auto* item = new QStandardItem(text);
            item->setData(sortKey, kSortRole);
            row.append(item);
        };
        add(fileName, found.file);
        add(taskName, taskName);
        add(QString::fromStdString(f.code), QString::fromStdString(f.code));
        // One number orders by file, then by position: position 69 of file 2 gives 200069, after
        // position 4000 of file 1 with 104000. Positions must stay below 100000 to keep the files
        // apart.
        add(PlaceText(f), found.file * 100000 + f.position);
        add(MessageText(f), MessageText(f));
        // Set before appendRow, since the filter reads it when the row arrives; without the role
        // toInt gives 0 and the row would be judged as the first finding.
        row[0]->setData(static_cast<int>(i), kIndexRole);
        if (!f.counted) {
            for (QStandardItem* item : row) item->setForeground(QColor(0x60, 0x60, 0x60));
        }
        model_->appendRow(row);
    }
}

// Refills the task and code boxes and looks up the earlier choices by their data. The old value of
// filling_ is restored, not simply set to false, because Show calls this inside its own muted
// stretch.
void FindingsPanel::FillFilterBoxes() {
    const bool wasFilling = filling_;
    filling_ = true;
    const QString task = taskBox_->currentData().toString();
    const QString code = codeBox_->currentData().toString();
    taskBox_->clear();
    taskBox_->addItem(QStringLiteral("すべての作業"), QString());
    for (const TaskEntry& entry : tasks_.Tasks()) {
        taskBox_->addItem(
            QString::fromStdString(entry.title.heading.empty() ? entry.name : entry.title.heading),
            QString::fromStdString(entry.name));
    }
    taskBox_->setCurrentIndex(std::max(0, taskBox_->findData(task)));
    // Each code with its count: the counts per kind of finding.
    std::map<std::string, int> codes;
    // Notes are counted too and the filters are ignored: a code with 2 counted findings and 3
    // notes reads 5 here, while CountOfCode gives 2.
    for (const RunFinding& found : findings_) ++codes[found.finding.code];
    codeBox_->clear();
    codeBox_->addItem(QStringLiteral("すべてのコード"), QString());
    for (const auto& [name, count] : codes) {
        if (name.empty()) continue;
        codeBox_->addItem(QStringLiteral("%1 (%2)").arg(QString::fromStdString(name)).arg(count),
                          QString::fromStdString(name));
    }
    codeBox_->setCurrentIndex(std::max(0, codeBox_->findData(code)));
    filling_ = wasFilling;
}

// Works on the whole list, not on the filtered rows. The figure after each file leaves out its
// notes: a file with 1 counted finding and 4 notes shows 1.
QString FindingsPanel::CountsText() const {
    int counted = 0;
    int notes = 0;
    std::map<int, int> perFile;
    for (const RunFinding& found : findings_) {
        if (found.finding.counted) {
            ++counted;
            ++perFile[found.file];
        } else {
            ++notes;
        }
    }
    QString text = QStringLiteral("指摘 %1 件・注記 %2 件").arg(counted).arg(notes);
    for (std::size_t i = 0; i < fileNames_.size(); ++i) {
        const int file = static_cast<int>(i + 1);
        text += QStringLiteral("　%1: %2").arg(FromNative(fileNames_[i])).arg(perFile[file]);
    }
    return text;
}

int FindingsPanel::CountOfCode(const std::string& code) const {
    int count = 0;
    for (const RunFinding& found : findings_) {
        if (found.finding.counted && (code.empty() || found.finding.code == code)) ++count;
    }
    return count;
}

void FindingsPanel::ShowCounts() { counts_->setText(CountsText()); }

int FindingsPanel::ShownCount() const { return filter_->rowCount(); }

// Turns a row of the filter into an index into findings_; -1 when there is no such row.
int FindingsPanel::IndexAt(int shownRow) const {
    if (shownRow < 0 || shownRow >= filter_->rowCount()) return -1;
    return filter_->index(shownRow, 0).data(kIndexRole).toInt();
}

const RunFinding* FindingsPanel::ShownAt(int shownRow) const {
    const int index = IndexAt(shownRow);
    return index < 0 ? nullptr : &findings_[static_cast<std::size_t>(index)];
}

int FindingsPanel::CurrentShownRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool FindingsPanel::ChooseShownRow(int shownRow) {
    if (shownRow < 0 || shownRow >= filter_->rowCount()) return false;
    const QModelIndex index = filter_->index(shownRow, 0);
    // Setting the same current index again would make the selection model emit nothing, so the
    // signal is sent from here. For a different row, setCurrentIndex below leads to it through the
    // handler connected in the constructor.
    if (view_->currentIndex().row() == shownRow) {
        // Chosen again: the listing and the view go back to it.
        const int at = IndexAt(shownRow);
        emit FindingChosen(findings_[static_cast<std::size_t>(at)],
                           indexInFile_[static_cast<std::size_t>(at)]);
        return true;
    }
    view_->setCurrentIndex(index);
    view_->scrollTo(index);
    return true;
}

int FindingsPanel::ShownRowOf(int file, int index) const {
    for (int r = 0; r < filter_->rowCount(); ++r) {
        const int at = IndexAt(r);
        if (findings_[static_cast<std::size_t>(at)].file == file &&
            indexInFile_[static_cast<std::size_t>(at)] == index)
            return r;
    }
    return -1;
}

bool FindingsPanel::ChooseNext(bool backward) {
    const int count = filter_->rowCount();
    if (count == 0) return false;
    const int current = CurrentShownRow();
    // Without a current row the walk starts at the first row, or at the last when going backward.
    // Adding count before the second % keeps the result from being negative: of 5 rows, forward
    // from 4 gives 5 % 5 = 0, backward from 0 gives (-1 + 5) % 5 = 4.
    const int next = current < 0 ? (backward ? count - 1 : 0)
                                 : ((current + (backward ? -1 : 1)) % count + count) % count;
    return ChooseShownRow(next);
}

// Works through the box, whose change handler updates filter_ and emits FilterChanged. An unknown
// name selects すべての作業; a name already chosen emits nothing.
void FindingsPanel::SetTaskFilter(const std::string& task) {
    taskBox_->setCurrentIndex(std::max(0, taskBox_->findData(QString::fromStdString(task))));
}

void FindingsPanel::SetCodeFilter(const std::string& code) {
    codeBox_->setCurrentIndex(std::max(0, codeBox_->findData(QString::fromStdString(code))));
}

void FindingsPanel::SetKindFilter(Kinds kinds) {
    kindBox_->setCurrentIndex(static_cast<int>(kinds));
}

std::vector<int> FindingsPanel::ShownRowsOfFile(int file) const {
    std::vector<int> rows;
    for (int r = 0; r < filter_->rowCount(); ++r) {
        const RunFinding& found = findings_[static_cast<std::size_t>(IndexAt(r))];
        if (found.file == file && found.row >= 0) rows.push_back(found.row);
    }
    // The view may be sorted by another column, and several findings can share a listing row;
    // unique drops only equal neighbours, so the sort comes first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool FindingsPanel::NarrowsListing() const { return narrow_->isChecked(); }

// toggled, and with it FilterChanged, is emitted only when the state really changes.
void FindingsPanel::SetNarrowsListing(bool narrow) { narrow_->setChecked(narrow); }

}  // namespace kiran::gui
