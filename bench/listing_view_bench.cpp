// The result window's listing with 300,000 rows: filling it, paging through
// it and a search that finds nothing, on the offscreen platform.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QScrollBar>
#include <memory>

#include "common/unicode.h"
#include "gui/listing_widget.h"
#include "listing/listing.h"

namespace {

constexpr int kRows = 300000;

// The Listing is local to this call, while the callers count, page through and search the rows
// afterwards, so what it reports has to end up in the widget.
void Fill(kiran::gui::ListingWidget& view) {
    kiran::Listing listing(view);
    const std::string message = kiran::Sj("段落番号が連続していません");
    const std::string kind = kiran::Sj("０００３");
    for (int i = 0; i < kRows; ++i)
        listing.ReportLine("format/paragraph-gap", message, kind, i + 1);
    listing.Refresh();
}

// The benchmarks that call this do so before their timed loop. The first paint is forced here with
// repaint(), which paints at once where update() would leave it to the event loop, so its cost
// stays out of their figures.
std::unique_ptr<kiran::gui::ListingWidget> FilledView() {
    auto view = std::make_unique<kiran::gui::ListingWidget>();
    view->resize(1000, 700);
    view->show();
    Fill(*view);
    view->viewport()->repaint();
    return view;
}

// The widget is made inside the loop, so one iteration covers its creation, the 300,000 reports,
// the first paint and its destruction.
void BM_FillAndShow(benchmark::State& state) {
    for (auto _ : state) {
        kiran::gui::ListingWidget view;
        view.resize(1000, 700);
        view.show();
        Fill(view);
        view.viewport()->repaint();
        benchmark::DoNotOptimize(view.Rows().RowCount());
    }
}
BENCHMARK(BM_FillAndShow)->Unit(benchmark::kMillisecond);

void BM_PageDownAndPaint(benchmark::State& state) {
    const auto view = FilledView();
    for (auto _ : state) {
        // At the bottom another page down would have nowhere to go and the loop would measure a
        // standing view, so it starts again from row 0. That jump is inside the timing.
        if (view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum())
            view->ScrollToRow(0);
        view->ScrollKey(Qt::Key_PageDown, Qt::NoModifier);
        view->viewport()->repaint();
    }
}
BENCHMARK(BM_PageDownAndPaint)->Unit(benchmark::kMicrosecond);

void BM_EndOfListing(benchmark::State& state) {
    const auto view = FilledView();
    for (auto _ : state) {
        // One iteration is a round trip: two jumps and two paints, so the reported time is for the
        // pair. Returning to the top gives every iteration the same start.
        view->ScrollKey(Qt::Key_End, Qt::ControlModifier);
        view->viewport()->repaint();
        view->ScrollKey(Qt::Key_Home, Qt::ControlModifier);
        view->viewport()->repaint();
    }
}
BENCHMARK(BM_EndOfListing)->Unit(benchmark::kMicrosecond);

void BM_FindNothing(benchmark::State& state) {
    const auto view = FilledView();
    for (auto _ : state) benchmark::DoNotOptimize(view->FindNext(QStringLiteral("見つからない語")));
}
BENCHMARK(BM_FindNothing)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The platform is chosen when QApplication is constructed, so the variable must be set before
    // it. The benchmarks create widgets, which need a live QApplication, and this order is why
    // main is written out here.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
