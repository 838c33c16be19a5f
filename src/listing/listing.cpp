/*
 * Places text runs at a cursor and passes them to a canvas, with one cursor for the screen and
 * another for the print job, so the screen position survives printing. Text enters through
 * ListLine, which picks the target from its flag and from whether a job is open. ReportLine builds
 * a finding from several ListLine calls, then records it in the sink or the own store;
 * CountFinding and NoteFinding record without drawing. Between StartPrinting and StopPrinting the
 * position setters act on the printer's cursor.
 */
#include "listing/listing.h"

#include <algorithm>

#include "common/unicode.h"
#include "document/layout.h"

namespace kiran {
namespace {

// The width counts bytes, not characters: "頁" is two bytes in Windows-31J and so 200 units wide.
std::int32_t TextWidth(std::string_view sjisText) {
    // One byte is one half-width cell in the listing's fixed-pitch font.
    return static_cast<std::int32_t>(sjisText.size()) * kCellWidth;
}

}  // namespace

// The words are listed in the order of the fields of Words, so a new field needs its text at the
// same place here. The canvas is kept by pointer and must outlive the listing.
Listing::Listing(ListingCanvas& screen)
    : screen_(&screen), words_{Sj("頁"),  Sj("行目:"), Sj("行:"), Sj("【"),
                               Sj("】:"), Sj("「"),    Sj("」:"), Sj("─")} {}

void Listing::WriteScreen(std::string_view text, bool endLine) {
    // Empty runs are passed on too: a text target keeps an empty line written on purpose.
    screen_->DrawText(screenCursor_.x, screenCursor_.y, text, color_);
    screenCursor_.x += TextWidth(text);
    // An empty line written on purpose still occupies its row.
    usedHeight_ = std::max(usedHeight_, screenCursor_.y + kRowHeight);
    if (endLine) {
        screenCursor_.x = 0;
        screenCursor_.y += kRowHeight;
        // While rows are held, the boundary never passes the held row: held from 1000 with the
        // cursor at 1600, only rows above 1000 are final. If the cursor has gone back above the
        // hold, its own y is the limit.
        screen_->RowsFinal(holdingRows_ ? std::min(heldFrom_, screenCursor_.y) : screenCursor_.y);
    }
}

void Listing::HoldRowsFrom(std::int32_t y) {
    holdingRows_ = true;
    heldFrom_ = y;
}

void Listing::ReleaseRows() {
    holdingRows_ = false;
    // Everything above the cursor becomes final here, so a task that moved up must set the
    // position below its drawing before it releases.
    screen_->RowsFinal(screenCursor_.y);
}

void Listing::AddFinding(std::string_view code, std::string_view kind, std::int32_t position,
                         std::string_view message, bool counted) {
    Sink().Add(FindingView{task_, code, position, kind, message, counted});
}

std::int32_t Listing::PrinterPageHeight() const {
    // At least one row high, so the remainder taken in PrinterRoomLeft cannot divide by zero.
    return printer_ == nullptr ? 0 : std::max<std::int32_t>(printer_->PageHeight(), kRowHeight);
}

std::int32_t Listing::PrinterRoomLeft() const {
    if (printer_ == nullptr) return 0;
    const std::int32_t height = PrinterPageHeight();
    // With pages of 1000 and y at 2300, 300 are used and 700 left. At exactly 2000 the answer is a
    // whole page, not 0. A negative y counts as the top of a page.
    return height - std::max<std::int32_t>(printerCursor_.y, 0) % height;
}

bool Listing::PrinterTakes() const { return printer_ != nullptr; }

void Listing::WritePrinter(std::string_view text, bool endLine) {
    // A row that would cross the bottom of its page starts the next page.
    const std::int32_t height = std::max<std::int32_t>(printer_->PageHeight(), kRowHeight);
    const std::int32_t onPage = std::max<std::int32_t>(printerCursor_.y, 0) % height;
    // With pages of 1100 and y at 1000, the row would end at 1200, so y moves on by 100 to 1100,
    // the next page's top. Only y changes; later runs of the same line follow at the new y.
    if (onPage + kRowHeight > height) {
        printerCursor_.y += height - onPage;
    }
    printer_->DrawText(printerCursor_.x, printerCursor_.y, text, color_);
    printerCursor_.x += TextWidth(text);
    if (endLine) {
        printerCursor_.x = 0;
        printerCursor_.y += kRowHeight;
    }
}

void Listing::ListLine(int flag, std::string_view sjisText) {
    // A flag other than 0, 1 and 10 goes to the screen even while a job is open.
    const bool endLine = flag == 0 || flag == 10;
    if (PrinterTakes() && (endLine || flag == 1)) {
        WritePrinter(sjisText, endLine);
    } else {
        WriteScreen(sjisText, endLine);
    }
}

void Listing::ReportLine(std::string_view code, std::string_view sjisMessage,
                         std::string_view sjisKind, std::int32_t position) {
    static_assert(kPageLines == 29);
    const PagePosition where = PositionOf(position);
    // "PPP頁LL" of the row, the word after it differing by kind.
    std::string pageLine;
    AppendRightAligned(pageLine, where.page, 3);
    pageLine += words_.page;
    AppendRightAligned(pageLine, where.line, 2);
    const auto at = [&pageLine](const std::string& word) {
        std::string text = pageLine;
        text += word;
        return text;
    };
    bool counted = true;
    Rgb messageColor = colors::kMessage;
    std::string_view message = sjisMessage;
    std::string indented;  // the message of a Y or N row, behind a margin

    SetColor(colors::kBlack);
    if (sjisKind.empty()) {
        ListLine(1, at(words_.lineOfPage));
    } else if (IsFormLineKind(sjisKind)) {
        // A form has no pages: its own line number, whole when wider than two digits.
        const std::string formLine =
            position >= 100 ? std::to_string(position) : RightAligned(position, 2);
        ListLine(1, formLine + words_.line);
        // Tested inside the form branch, so "g" has its line number written like the other form
        // kinds and differs only in colour and count.
        if (sjisKind == "g") {
            messageColor = colors::kBlack;
            counted = false;
        }
    } else if (sjisKind == "Y" || sjisKind == "N") {
        indented = std::string(20, ' ');
        indented += sjisMessage;
        // The view now points into `indented`, which is declared outside the branches because the
        // message is written after them.
        message = indented;
        if (sjisKind == "Y") {
            counted = false;
        } else {
            messageColor = colors::kRed;
        }
    } else if (sjisKind == "_") {
        // A remark without position.
    } else if (sjisKind == "**") {
        // A position without a word: the prefix of every later finding ("行:").
        ListLine(1, at(words_.line));
    } else if (sjisKind.substr(0, 2) == "**") {
        // The bare "**" was taken by the branch before, so a word follows the two asterisks here:
        // "**abc" gives the label 「abc」: after the position.
        ListLine(1, at(words_.line));
        SetColor(colors::kLabel);
        ListLine(1, words_.openWord + std::string(sjisKind.substr(2)) + words_.closeWord);
    } else {
        ListLine(1, at(words_.line));
        SetColor(colors::kLabel);
        ListLine(1, words_.openKind + std::string(sjisKind) + words_.closeKind);
    }
    SetColor(messageColor);
    ListLine(0, message);
    SetColor(colors::kBlack);
    if (counted) ++errorCount_;
    // The record gets the message as it was passed in, without the margin of a Y or N row.
    AddFinding(code, sjisKind, position, sjisMessage, counted);
}

// Each bar is two bytes, so the default 50 make a rule 10000 units wide. A count of 0 or less
// still writes an empty line.
void Listing::ListTaskRule(int count) {
    std::string rule;
    for (int i = 0; i < count; ++i) rule += words_.ruleBar;
    ListLine(0, rule);
}

void Listing::CountFinding(std::string_view code, std::string_view sjisMessage) {
    // The kind "_" and position 0 mark a finding without a place in the text.
    NoteFinding(code, "_", 0, sjisMessage, true);
}

void Listing::NoteFinding(std::string_view code, std::string_view sjisKind, std::int32_t position,
                          std::string_view sjisMessage, bool counted) {
    if (counted) ++errorCount_;
    AddFinding(code, sjisKind, position, sjisMessage, counted);
}

void Listing::ClearListing() {
    // While printing, the findings stay as well, since the return comes before the sink is
    // cleared. The error count is not reset in either case; ResetErrorCount does that.
    if (Printing()) return;
    screen_->Clear();
    screenCursor_ = {};
    usedHeight_ = 0;
    holdingRows_ = false;  // a hold names rows of the listing just erased
    // Only the current target is cleared: with a sink set, findings kept earlier in the own store
    // remain.
    Sink().Clear();
}

void Listing::SetListX(std::int32_t x) { (PrinterTakes() ? printerCursor_ : screenCursor_).x = x; }

void Listing::SetListY(std::int32_t y) { (PrinterTakes() ? printerCursor_ : screenCursor_).y = y; }

std::int32_t Listing::CurrentY() const {
    return (PrinterTakes() ? printerCursor_ : screenCursor_).y;
}

void Listing::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                       Rgb color, LineStyle screenStyle) {
    if (PrinterTakes()) {
        // Paper lines are black and dotted.
        printer_->DrawLine(x1, y1, x2, y2, colors::kBlack, LineStyle::kDotted);
    } else {
        screen_->DrawLine(x1, y1, x2, y2, color, screenStyle);
        // The lower end of the line counts, whichever way it was drawn. The cursor does not move.
        usedHeight_ = std::max({usedHeight_, y1, y2});
    }
}

void Listing::Refresh() {
    screen_->Refresh();
    if (printer_ != nullptr) printer_->Refresh();
}

void Listing::StartPrinting(PrinterCanvas& printer) {
    // The job is used through this pointer until StopPrinting, so it must live that long.
    printer_ = &printer;
    printerCursor_ = {};
}

void Listing::StopPrinting() {
    if (printer_ != nullptr) printer_->EndJob();
    printer_ = nullptr;
}

void Listing::CancelPrintJob() {
    if (printer_ == nullptr) return;
    printer_->CancelJob();
    // The listing stays in printing mode, and the next line starts at the top of the first page.
    printerCursor_ = {};
}

void Listing::PrintEmptyLines(int count) {
    // WritePrinter uses the printer without a check, so the test here makes the call do nothing
    // when no job is open.
    for (int i = 0; i < count && PrinterTakes(); ++i) WritePrinter({}, true);
}

}  // namespace kiran
