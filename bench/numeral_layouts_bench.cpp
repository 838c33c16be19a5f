// The reference-numeral check per byte on the old and on today's layout: the
// same amount of text with three numerals per 190-byte paragraph, under the
// rules of its layout (today's with the consistency checks). Today's rules
// weigh more words around each number; per MB they should cost no more.
#include <benchmark/benchmark.h>

#include <string>

#include "checks/numerals/numeral_check.h"
#include "checks/task_context.h"
#include "common/paths.h"
#include "listing/listing.h"
#include "listing/recording_canvas.h"
#include "support/current_layout_generator.h"
#include "support/document_generator.h"
#include "support/silent_ui.h"

namespace {

using namespace kiran;

constexpr int kParagraphs = 20000;
constexpr int kClaims = 50;
constexpr std::size_t kParagraphBytes = 190;

// The static local is initialized on the first call, which comes before the timed loop, so the
// file is generated once and both values of differences_only read the same text.
const bench::GeneratedSpec& OldSpec() {
    static const bench::GeneratedSpec spec =
        bench::GenerateSpecification(JoinPath(bench::BenchFolder(), "numerals-old-layout.txt"),
                                     kParagraphs, kClaims, kParagraphBytes, /*numerals=*/true);
    return spec;
}

// Takes the same paragraph count, claim count and paragraph size as OldSpec(), so a difference in
// time comes from the layout and its rules. The file names differ, so neither document overwrites
// the other.
const bench::GeneratedSpec& CurrentSpec() {
    static const bench::GeneratedSpec spec = bench::GenerateCurrentSpecification(
        JoinPath(bench::BenchFolder(), "numerals-current-layout.txt"), kParagraphs, kClaims,
        kParagraphBytes);
    return spec;
}

// Shared body of both benchmarks. The caller must pair a document with the profile of its own
// layout, because the profile alone decides the settings and the summary flag, whatever the file
// holds.
void RunNumeralCheck(benchmark::State& state, const bench::GeneratedSpec& spec,
                     LayoutProfile profile) {
    ProgramState program;
    program.run.taskFlags[kTaskNumeralCheck] = 1;
    program.run.taskFlags[kTaskDifferencesOnly] = static_cast<int>(state.range(0));
    program.settings.layoutProfile = profile;
    program.run.fileNames = {NameOf(spec.path)};
    program.run.fileIndex = 1;
    ResultState result;
    result.workFile = spec.path;
    result.summary.layoutCurrent = profile == LayoutProfile::kCurrent;
    bench::SilentUi ui;
    int findings = 0;
    for (auto _ : state) {
        // A new canvas and listing for each iteration keep rows from piling up between runs, and
        // the findings counter reports the last run alone.
        RecordingCanvas canvas;
        Listing listing(canvas);
        TaskContext context{program, result, listing, ui};
        NumeralCheck(context);
        findings = listing.ErrorCount();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * spec.bytes));
    state.counters["findings"] = findings;
    // The bytes are multiplied by the iterations and divided by the time, and kInvert turns that
    // rate over into seconds per byte. With 4,000,000 bytes in 20 ms the rate is 200 million bytes
    // a second, inverted 5e-9, which the console prints with the suffix n.
    state.counters["ns_per_byte"] = benchmark::Counter(
        static_cast<double>(spec.bytes),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_NumeralsOldLayout(benchmark::State& state) {
    RunNumeralCheck(state, OldSpec(), LayoutProfile::kOld);
}
BENCHMARK(BM_NumeralsOldLayout)
    ->ArgName("differences_only")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_NumeralsCurrentLayout(benchmark::State& state) {
    RunNumeralCheck(state, CurrentSpec(), LayoutProfile::kCurrent);
}
BENCHMARK(BM_NumeralsCurrentLayout)
    ->ArgName("differences_only")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
