// The result listing every task writes to: coloured text lines with page and
// line positions, drawn on the screen canvas or, while printing, on a print job.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "listing/finding_store.h"
#include "listing/listing_canvas.h"

namespace kiran {

class Listing {
  public:
    explicit Listing(ListingCanvas& screen);

    // Flag 0 or 10 ends the line after the text; flag 1 keeps the position
    // after it; any other flag writes to the screen without ending the line.
    void ListLine(int flag, std::string_view sjisText);

    // One finding rendered by its kind, then the colour goes back to black and
    // the error count grows, except for the kinds "Y" and "g". The kind "**"
    // with no word after it gives the position alone, as "頁…行:". `code` is
    // the message's stable code in its task's catalogue ("numerals/unlisted").
    void ReportLine(std::string_view code, std::string_view sjisMessage, std::string_view sjisKind,
                    std::int32_t position);

    // Erases the screen listing and puts the position back at its top; does
    // nothing while printing.
    void ClearListing();

    // The rule of `count` "─" that separates the tasks of one file, as one line.
    void ListTaskRule(int count = 50);

    void SetColor(Rgb color) { color_ = color; }
    Rgb Color() const { return color_; }

    int ErrorCount() const { return errorCount_; }
    void ResetErrorCount() { errorCount_ = 0; }
    // A finding that a task writes with ListLine and counts itself.
    void CountFinding(std::string_view code, std::string_view sjisMessage);
    // Records a finding that was written with ListLine; a counted one adds to the error count.
    void NoteFinding(std::string_view code, std::string_view sjisKind, std::int32_t position,
                     std::string_view sjisMessage, bool counted);

    // Print position of the current target (printer while printing).
    void SetListX(std::int32_t x);
    void SetListY(std::int32_t y);
    std::int32_t CurrentY() const;
    void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Rgb color,
                  LineStyle screenStyle);

    // The lowest position written on the screen canvas.
    std::int32_t UsedHeight() const { return usedHeight_; }
    void Refresh();

    // Printing: every later line goes to the job until StopPrinting.
    void StartPrinting(PrinterCanvas& printer);
    void StopPrinting();
    bool Printing() const { return printer_ != nullptr; }
    // 1-based page of the printer's current position.
    // Listing units from the printer's position to the bottom of its page; 0 when not printing.
    std::int32_t PrinterRoomLeft() const;
    std::int32_t PrinterPageHeight() const;
    // Discards the job's pages so far (the format check run only for its data).
    void CancelPrintJob();
    void PrintEmptyLines(int count);

    // A task that moves back up (the claims diagram) keeps the rows from `y` on
    // open until it releases them; other rows are final once their line ends.
    void HoldRowsFrom(std::int32_t y);
    void ReleaseRows();

    void SetTask(std::string_view task) { task_ = task; }
    // The findings kept since the last ClearListing (none while a sink takes them).
    std::vector<Finding> Findings() const { return store_.All(); }
    // Every later finding goes to `sink` instead of being kept; nullptr keeps them again.
    void SetFindingSink(FindingSink* sink) { sink_ = sink; }

  private:
    struct Cursor {
        std::int32_t x = 0;
        std::int32_t y = 0;
    };
    void WriteScreen(std::string_view text, bool endLine);
    void AddFinding(std::string_view code, std::string_view kind, std::int32_t position,
                    std::string_view message, bool counted);
    FindingSink& Sink() {
        if (sink_ != nullptr) return *sink_;
        return store_;
    }
    void WritePrinter(std::string_view text, bool endLine);
    // While printing every line goes to the job, however many pages it takes.
    bool PrinterTakes() const;

    // The fixed parts of a finding line, converted once.
    struct Words {
        std::string page, lineOfPage, line, openKind, closeKind, openWord, closeWord, ruleBar;
    };

    ListingCanvas* screen_;
    Words words_;
    PrinterCanvas* printer_ = nullptr;
    Cursor screenCursor_;
    Cursor printerCursor_;
    Rgb color_ = colors::kBlack;
    int errorCount_ = 0;
    std::int32_t usedHeight_ = 0;
    std::string task_;
    FindingStore store_;
    FindingSink* sink_ = nullptr;
    bool holdingRows_ = false;
    std::int32_t heldFrom_ = 0;
};

}  // namespace kiran
