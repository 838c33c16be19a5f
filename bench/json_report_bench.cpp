// The cost of one listing row and its finding in a JSON run: the row as the
// numeral check writes it, its finding and row spooled in their JSON form, and
// the file's object written at the end. Three rows a text line, as in the
// generated document; 20,000 rows stay in memory, 300,000 (about the 18 MB
// document) spill to a temporary file.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>

#include "listing/json_report.h"
#include "listing/listing.h"
#include "listing/text_canvas.h"
#include "support/listing_row.h"

namespace {

using namespace kiran;

// Counts what it is given and keeps none of it, as /dev/null would.
class CountingBuffer : public std::streambuf {
  public:
    std::size_t Bytes() const { return bytes_; }

  protected:
    int_type overflow(int_type ch) override {
        ++bytes_;
        return ch;
    }
    std::streamsize xsputn(const char* /*data*/, std::streamsize count) override {
        bytes_ += static_cast<std::size_t>(count);
        return count;
    }

  private:
    std::size_t bytes_ = 0;
};

// Counts the findings, as kiran-cli does for text.
class CountingSink : public FindingSink {
  public:
    void Add(const FindingView& finding) override { counted_ += finding.counted ? 1 : 0; }
    void Clear() override { counted_ = 0; }

  private:
    int counted_ = 0;
};

using bench::RowTexts;
using bench::WriteRow;

void BM_JsonRowSpooled(benchmark::State& state) {
    const RowTexts row;
    const auto rows = static_cast<int>(state.range(0));
    CountingBuffer discarded;
    std::ostream out(&discarded);
    bool ok = true;
    for (auto _ : state) {
        listing::JsonReportStream stream(out);
        stream.Begin();
        TextCanvas canvas;
        listing::JsonFileSpool spool;
        canvas.StreamRows(false, [&spool](std::string_view text) { spool.AddListingRow(text); });
        Listing listing(canvas);
        listing.SetFindingSink(&spool);
        for (int i = 0; i < rows; ++i) WriteRow(listing, row, i / 3 + 1);
        canvas.FinishStream();
        listing::FileReport report;
        report.path = "bench.txt";
        spool.WriteTo(stream, report);
        stream.End();
        ok = ok && spool.Ok();
    }
    if (!ok) state.SkipWithError("a temporary file failed");
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["output_bytes"] = benchmark::Counter(static_cast<double>(discarded.Bytes()),
                                                        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_JsonRowSpooled)->Arg(20000)->Arg(300000)->Unit(benchmark::kMillisecond);

// The same rows streamed as text, the figure the JSON run is measured against.
void BM_TextRowStreamed(benchmark::State& state) {
    const RowTexts row;
    const auto rows = static_cast<int>(state.range(0));
    std::size_t written = 0;
    for (auto _ : state) {
        TextCanvas canvas;
        canvas.StreamRows(false, [&written](std::string_view text) { written += text.size(); });
        CountingSink counter;
        Listing listing(canvas);
        listing.SetFindingSink(&counter);
        for (int i = 0; i < rows; ++i) WriteRow(listing, row, i / 3 + 1);
        canvas.FinishStream();
    }
    benchmark::DoNotOptimize(written);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_TextRowStreamed)->Arg(20000)->Arg(300000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
