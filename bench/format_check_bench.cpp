// The format check against a plain conversion of the same file to UTF-8 by
// iconv: the check should stay within twice iconv's time, and its memory
// should not grow with the document.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "checks/format/format_check.h"
#include "checks/task_context.h"
#include "common/paths.h"
#include "listing/listing.h"
#include "listing/recording_canvas.h"
#include "support/document_generator.h"
#include "support/silent_ui.h"

namespace {

using namespace kiran;

using bench::SilentUi;

// The program and result state is set up once and reused by every pass, while the canvas and
// listing are rebuilt inside the loop so that rows and error counts start from zero each time.
void BM_FormatCheck(benchmark::State& state) {
    // The document is written on the first request for its size and kept for the rest of the run,
    // so the 20 MB case reads the same file as BM_IconvReference.
    const bench::GeneratedSpec& spec =
        bench::SizedSpecification("spec", static_cast<int>(state.range(0)));
    ProgramState program;
    program.run.taskFlags[kTaskFormatCheck] = 1;
    program.run.fileNames = {NameOf(spec.path)};
    program.run.fileIndex = 1;
    ResultState result;
    result.workFile = spec.path;
    SilentUi ui;
    // Read after the document exists, so writing it is not counted. The peak is a high-water mark
    // of the whole process: only a rise above every earlier peak shows as growth.
    const long before = bench::PeakResidentKiB();
    for (auto _ : state) {
        RecordingCanvas canvas;
        Listing listing(canvas);
        TaskContext context{program, result, listing, ui};
        FormatCheck(context);
        benchmark::DoNotOptimize(listing.ErrorCount());
        if (listing.ErrorCount() != 0) state.SkipWithError("generated document is not clean");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * spec.bytes));
    state.counters["file_MB"] = static_cast<double>(spec.bytes) / 1e6;
    state.counters["peak_RSS_growth_KiB"] = static_cast<double>(bench::PeakResidentKiB() - before);
}
BENCHMARK(BM_FormatCheck)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_IconvReference(benchmark::State& state) {
    const bench::GeneratedSpec& spec =
        bench::SizedSpecification("spec", static_cast<int>(state.range(0)));
    // Each pass starts a shell and an iconv process, so their start-up is part of the elapsed
    // time.
    const std::string command = "iconv -f CP932 -t UTF-8 '" + spec.path + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("iconv failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * spec.bytes));
}
BENCHMARK(BM_IconvReference)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
