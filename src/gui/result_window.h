// The result window (object name FormRepo): the button row, the menus and the listing,
// bound to the core's ResultSession, which does all the processing.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "checks/result_session.h"
#include "common/program_state.h"
#include "common/ui.h"
#include "gui/generation_dialog.h"
#include "gui/print_service.h"
#include "gui/run_findings.h"
#include "gui/session_wiring.h"
#include "listing/listing.h"
#include "platform/process_runner.h"

class QAbstractScrollArea;
class QPushButton;

namespace kiran::gui {

class DocumentView;
class FindBar;
class FindingsPanel;
class HelpViewer;
class ListingWidget;
class TipBox;

class ResultWindow : public QMainWindow, public kiran::SessionWindow {
    Q_OBJECT
  public:
    ResultWindow(ProgramState& state, Ui& ui, HelpViewer& help, QWidget* parent = nullptr);
    ~ResultWindow() override;

    // How the window brings the main window back and minimises it with itself.
    void SetMainWindowHooks(std::function<void()> showMain, std::function<void()> minimiseMain);

    // The tasks a run chooses from, for the driver and the findings panel.
    void SetTasks(const TaskRegistry& tasks);

    // Shown by 開始: opens maximised and processes the first file; does
    // nothing while a run is going.
    void Begin();
    // From 開始 until the window closes: the files of one selection are worked on.
    bool Running() const { return running_; }

    // SessionWindow
    void SetCaption(std::string_view sjisCaption) override;
    void SetGenerateEnabled(bool enabled) override;
    void CloseResultWindow() override;
    void FileFinished(int fileIndex) override;
    void Repaint() override;

    // Prints the current result into a PDF file instead of the printer.
    bool SaveAsPdf(const QString& path);
    // The listing with its diagram as an SVG picture.
    bool SaveAsSvg(const QString& path);
    // A copy of the Word document in hand with its findings as comments.
    bool SaveReview(const QString& path);
    void Generate(int which);

    ResultSession& Session() { return session_; }
    Listing& TheListing() { return listing_; }
    ListingWidget& Pct() { return *pct_; }
    // The listing is its own scrolling frame.
    QAbstractScrollArea& PctBase();
    FindBar& Finder() { return *findBar_; }
    FindingsPanel& Panel() { return *panel_; }
    const RunFindings& Findings() const { return runFindings_; }
    // Quietly checks the files of the run not shown yet, for the panel.
    void CheckRemainingFiles();
    DocumentView& DocView() { return *docView_; }
    // Opens the document view at the finding of listing row `row` (for a form
    // check, the form at the row's form line); false when the row names no
    // position of the document.
    bool OpenDocumentAt(int row);
    // Opens `path` in the editor of the settings at its 1-based `line`, or
    // without one with the associated program; says so when neither starts.
    void OpenInEditor(const std::string& path, int line);
    // How programs are started (the platform's start, or a test's stand-in).
    using ProcessStarter = std::function<bool(const std::vector<std::string>& argv)>;
    void SetProcessStarter(ProcessStarter start) { startProcess_ = std::move(start); }
    QtPrintService& Printer() { return print_; }
    QPushButton* Button(const char* objectName) const;
    TipBox& Tips() { return *tips_; }
    GenerationDialog& Generation() { return generation_; }

  signals:
    void RunningChanged(bool running);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildButtons(QWidget* row);
    void BuildMenus();
    void BuildTips();
    bool ScrollKey(int key, Qt::KeyboardModifiers modifiers);
    void BuildListingActions();
    void Find(const QString& text, bool backward);
    void FitListing();
    void SaveAsPdfAsked();
    void SaveReviewAsked();
    void SaveAsSvgAsked();
    // The current file's path with `extension` added, for the save dialogs.
    QString SuggestedName(const QString& extension) const;
    void FocusNext();
    bool ShowInView(const std::string& path, const QString& name, bool converted,
                    std::string_view ignoreChar);
    bool OpenFormAt(int row);
    // The document line 編集 opens at: that of the listing's current row.
    int EditLine();
    void EditViewLine(std::int32_t layoutLine);
    void BuildPanel();
    void RefreshPanel();
    void FindingChosen(const RunFinding& finding, int indexInFile);
    void ShowFindingRow(int row);
    void ApplyNarrowing();

    ProgramState& state_;
    Ui& ui_;
    HelpViewer& help_;
    ListingWidget* pct_ = nullptr;
    FindBar* findBar_ = nullptr;
    DocumentView* docView_ = nullptr;
    // The file the view shows, read again when the file changes.
    std::string shownPath_;
    bool shownConverted_ = false;
    ProcessStarter startProcess_ = StartDetachedProcess;
    Listing listing_;
    RunFindings runFindings_;
    FindingsPanel* panel_ = nullptr;
    // A finding chosen in the panel whose file is being run: chosen again
    // among that file's findings when the run is over.
    std::optional<Finding> pendingChoice_;
    int pendingOrdinal_ = 0;
    QtPrintService print_;
    ResultSession session_;
    CoreServices services_;
    GenerationDialog generation_;
    TipBox* tips_ = nullptr;
    QPushButton* comBack_ = nullptr;
    QPushButton* comNext_ = nullptr;
    QPushButton* comClose_ = nullptr;
    QPushButton* comRepeat_ = nullptr;
    QPushButton* comEdit_ = nullptr;
    std::array<QPushButton*, 2> comGanYo_{};
    QPushButton* comPrint_ = nullptr;
    bool running_ = false;
    int captionFile_ = 0;  // the file whose caption is shown, 0 before the first
    std::function<void()> showMain_;
    std::function<void()> minimiseMain_;
};

}  // namespace kiran::gui
