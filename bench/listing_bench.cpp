// The cost of one listing row as the numeral check writes it (six runs in
// four colours and a finding): streamed as kiran-cli writes text, and stored
// as the screen keeps it, with the heap bytes a stored row and its finding take.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "listing/listing.h"
#include "listing/text_canvas.h"
#include "support/listing_row.h"

namespace {

using namespace kiran;

constexpr int kRows = 100000;

using bench::RowTexts;
using bench::WriteRow;

class DiscardingSink : public FindingSink {
  public:
    void Add(const FindingView& finding) override { benchmark::DoNotOptimize(finding.position); }
    void Clear() override {}
};

void BM_ListingRowStreamed(benchmark::State& state) {
    const RowTexts row;
    std::size_t written = 0;
    for (auto _ : state) {
        TextCanvas canvas;
        canvas.StreamRows(false, [&written](std::string_view text) { written += text.size(); });
        DiscardingSink sink;
        Listing listing(canvas);
        listing.SetFindingSink(&sink);
        for (int i = 0; i < kRows; ++i) WriteRow(listing, row, i);
        canvas.FinishStream();
    }
    benchmark::DoNotOptimize(written);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListingRowStreamed)->Unit(benchmark::kMillisecond);

void BM_ListingRowStored(benchmark::State& state) {
    const RowTexts row;
    double bytesPerRow = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        {
            TextCanvas canvas;
            Listing listing(canvas);
            for (int i = 0; i < kRows; ++i) WriteRow(listing, row, i);
            bytesPerRow = static_cast<double>(mallinfo2().uordblks - before) / kRows;
            benchmark::DoNotOptimize(listing.ErrorCount());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["heap_bytes_per_row"] = bytesPerRow;
}
BENCHMARK(BM_ListingRowStored)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
