// The findings panel of the result window, like an editor's problems panel:
// one row per finding and note of the run (file, task, code, 頁/行, message),
// sortable, filtered by task, code and counted or not, with the counts per
// code and per file. F8 and Shift+F8 walk its rows across the files.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "checks/task_registry.h"
#include "gui/run_findings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTreeView;

namespace kiran::gui {

class FindingsFilter;

class FindingsPanel : public QWidget {
    Q_OBJECT
  public:
    explicit FindingsPanel(QWidget* parent = nullptr);
    // The tasks whose names and headings the panel shows (the standard ones unless set).
    void SetTasks(TaskRegistry tasks);
    ~FindingsPanel() override;

    // Lists `findings`; `fileNames` name the files of the run (1-based in
    // RunFinding::file). The filters stay as they were.
    void Show(const std::vector<RunFinding>& findings, const std::vector<std::string>& fileNames);

    // Rows the filters let through, in the order shown.
    int ShownCount() const;
    const RunFinding* ShownAt(int shownRow) const;
    // The row shown as current; -1 for none.
    int CurrentShownRow() const;
    // Makes a shown row current (and chosen); false when there is no such row.
    bool ChooseShownRow(int shownRow);
    // The shown row of the finding number `index` of file `file` (in the
    // listing's order); -1 when it is not shown.
    int ShownRowOf(int file, int index) const;
    // F8 and Shift+F8: the next or previous shown row, round the end.
    bool ChooseNext(bool backward);

    // Filters: a task name, a code, and which kinds ("" for all of each).
    enum class Kinds { kAll, kCounted, kNotes };
    void SetTaskFilter(const std::string& task);
    void SetCodeFilter(const std::string& code);
    void SetKindFilter(Kinds kinds);
    // Listing rows of file `file` whose findings the filters let through.
    std::vector<int> ShownRowsOfFile(int file) const;
    // "一覧の行だけ表示": the listing shows only the rows the panel shows.
    bool NarrowsListing() const;
    void SetNarrowsListing(bool narrow);

    // "指摘 3 件・注記 12 件", then the count of each file.
    QString CountsText() const;
    // Counted findings of code `code` among all listed ("" for all codes).
    int CountOfCode(const std::string& code) const;
    QTreeView* View() const { return view_; }
    QPushButton* CheckAllButton() const { return checkAll_; }

  signals:
    // A row was made current by a click, the keys or ChooseShownRow.
    void FindingChosen(const RunFinding& finding, int indexInFile);
    // The filters changed what is shown.
    void FilterChanged();
    // "全ファイルを検査": the files not yet shown should be checked.
    void CheckAllRequested();

  private:
    void Rebuild();
    void FillFilterBoxes();
    void ShowCounts();
    int IndexAt(int shownRow) const;

    TaskRegistry tasks_ = StandardTasks();
    std::vector<RunFinding> findings_;
    std::vector<int> indexInFile_;  // of each entry of findings_
    std::vector<std::string> fileNames_;
    QStandardItemModel* model_;
    FindingsFilter* filter_;
    QTreeView* view_;
    QComboBox* taskBox_;
    QComboBox* codeBox_;
    QComboBox* kindBox_;
    QCheckBox* narrow_;
    QPushButton* checkAll_;
    QLabel* counts_;
    bool filling_ = false;
};

}  // namespace kiran::gui
