/*
 * Checks that drawing handed over to a thread reaches the target canvas as the same calls in the
 * same order. The same script runs once straight into a tracing canvas and once through the
 * background canvas, and the two trace strings must be equal. Findings are traced into the
 * canvas's own string, so a finding that overtakes a drawing call shows as a difference. While the
 * background canvas lives, the target's trace may be read only after a drain.
 */
#include "listing/background_canvas.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace kiran {
namespace {

// Writes down every call, empty runs and row ends included.
class TraceCanvas : public ListingCanvas {
  public:
    void Clear() override { trace += "C;"; }
    void DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) override {
        // Throws before anything is appended, so the failing call leaves no mark in the trace.
        if (sjisText == "throw") throw std::runtime_error("target failed");
        // Green stands for the whole colour here, which is why the script draws its rows in Rgb{0,
        // 7, 0}: row 0 is written as "T0,0,7,row0;".
        trace += "T" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(color.g) +
                 "," + std::string(sjisText) + ";";
    }
    void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Rgb color,
                  LineStyle style) override {
        // The four coordinates become one sum and blue stands for the colour: the script's line at
        // row 0 gives 1 + 2 + 3 + 0, so "L6,9d;".
        trace += "L" + std::to_string(x1 + y1 + x2 + y2) + "," + std::to_string(color.b) +
                 (style == LineStyle::kDotted ? "d;" : "s;");
    }
    void Refresh() override { trace += "R;"; }
    void RowsFinal(std::int32_t y) override { trace += "F" + std::to_string(y) + ";"; }

    std::string trace;
};

void DrawMany(ListingCanvas& canvas) {
    // Far more than a few blocks, so the drawing side has to wait for the thread.
    const std::string longRun(100000, 'x');
    // Three times the length of the other long run, and drawn at rows 7, 15007 and 30007, so a
    // single call has to pass whole even when it outgrows a block.
    const std::string runLongerThanABlock(300000, 'y');
    for (int row = 0; row < 40000; ++row) {
        canvas.DrawText(0, row * kRowHeight, "row" + std::to_string(row), Rgb{0, 7, 0});
        canvas.DrawText(700, row * kRowHeight, "", colors::kBlack);
        if (row % 1000 == 0) canvas.DrawText(800, row * kRowHeight, longRun, colors::kBlack);
        if (row % 15000 == 7) {
            canvas.DrawText(900, row * kRowHeight, runLongerThanABlock, colors::kBlack);
        }
        if (row % 97 == 0) canvas.DrawLine(1, 2, 3, row, Rgb{0, 0, 9}, LineStyle::kDotted);
        if (row % 5000 == 0) canvas.Refresh();
        // Clearing adds "C;" and erases nothing from the trace, so what was drawn before row 20000
        // is still compared.
        if (row == 20000) canvas.Clear();
        canvas.RowsFinal((row + 1) * kRowHeight);
    }
}

TEST(BackgroundCanvas, HandsEveryCallOnInOrder) {
    TraceCanvas direct;
    DrawMany(direct);
    TraceCanvas target;
    {
        BackgroundCanvas background(target);
        DrawMany(background);
        background.Drain();
        EXPECT_EQ(target.trace, direct.trace);
        // No drain follows, so the destructor at the end of this scope has to deliver the call
        // before the trace is compared again.
        background.RowsFinal(5);  // what comes after a drain still arrives
    }
    EXPECT_EQ(target.trace, direct.trace + "F5;");
}

// Writes the findings into the canvas's trace, so their order among the drawing shows.
class TraceSink : public FindingSink {
  public:
    explicit TraceSink(std::string& trace) : trace_(trace) {}
    void Add(const FindingView& finding) override {
        // An empty kind still leaves its comma: row 1 of the script below gives
        // "Anumerals,1,,message;" and row 0 gives "Anumerals,0,kind,message,c;".
        trace_ += "A" + std::string(finding.task) + "," + std::to_string(finding.position) + "," +
                  std::string(finding.kind) + "," + std::string(finding.message) +
                  (finding.counted ? ",c;" : ";");
    }
    void Clear() override { trace_ += "X;"; }

  private:
    std::string& trace_;
};

TEST(BackgroundCanvas, FindingsArriveInOrderWithTheDrawing) {
    const auto draw = [](ListingCanvas& canvas, FindingSink& findings) {
        for (int row = 0; row < 20000; ++row) {
            canvas.DrawText(0, row * kRowHeight, "row", colors::kBlack);
            findings.Add(FindingView{"numerals", "numerals/x", row, row % 2 ? "" : "kind",
                                     "message", row % 3 == 0});
            if (row == 15000) {
                // The two clearings go to different receivers back to back, so the trace must hold
                // "C;X;" in just this order.
                canvas.Clear();
                findings.Clear();
            }
            canvas.RowsFinal((row + 1) * kRowHeight);
        }
    };
    TraceCanvas direct;
    TraceSink directSink(direct.trace);
    draw(direct, directSink);
    TraceCanvas target;
    // The sink and the target are declared before the background canvas and so outlive it; its
    // thread may still be calling them until it is destroyed.
    TraceSink targetSink(target.trace);
    BackgroundCanvas background(target);
    draw(background, background.FindingsTo(targetSink));
    background.Drain();
    EXPECT_EQ(target.trace, direct.trace);
}

TEST(BackgroundCanvas, DrainRethrowsWhatTheTargetThrew) {
    TraceCanvas target;
    BackgroundCanvas background(target);
    background.DrawText(0, 0, "before", colors::kBlack);
    background.DrawText(0, 0, "throw", colors::kBlack);
    // Comes after the failing call and must be dropped: the trace below ends with "before". The
    // three calls stand outside EXPECT_THROW, so the error may surface only in the drain.
    background.DrawText(0, 0, "after", colors::kBlack);
    EXPECT_THROW(background.Drain(), std::runtime_error);
    EXPECT_EQ(target.trace, "T0,0,0,before;");
    background.Drain();  // the failure is reported once
}

}  // namespace
}  // namespace kiran
