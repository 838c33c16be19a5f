// Renumbering of a 20 MB specification: the text is streamed line by line, so
// the memory it takes must not grow with the document (compare 2 MB and 20 MB).
// The generated numbers are consecutive, so the listing stays short and the
// memory figure is the renumbering's own. BM_RenumberParagraphs finds nothing
// to change (the document and its time stay, no backup is written);
// BM_RenumberParagraphsRewrite starts from a copy whose first number is wrong,
// so each run rewrites the whole document with its backup.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "checks/renumber/renumber.h"
#include "checks/task_context.h"
#include "common/paths.h"
#include "listing/listing.h"
#include "listing/recording_canvas.h"
#include "support/document_generator.h"
#include "support/silent_ui.h"

namespace {

using namespace kiran;

using bench::SilentUi;

// Renumbers the document at `path` once an iteration; `prepare` runs before
// each, outside the timing.
template <typename Prepare>
void RenumberEachIteration(benchmark::State& state, const bench::GeneratedSpec& spec,
                           const std::string& path, Prepare prepare) {
    ProgramState program;
    program.run.taskFlags[kTaskRenumber] = 1;
    program.run.fileNames = {NameOf(path)};
    program.run.fileIndex = 1;
    ResultState result;
    result.summary.docKind = kDocDescription;
    result.workFile = path;
    SilentUi ui;
    int findings = 0;
    const long before = bench::PeakResidentKiB();
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        RecordingCanvas canvas;
        Listing listing(canvas);
        TaskContext context{program, result, listing, ui};
        RenumberParagraphs(context);
        benchmark::DoNotOptimize(result.renumberDone);
        findings = listing.ErrorCount();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * spec.bytes));
    state.counters["findings"] = findings;
    state.counters["file_MB"] = static_cast<double>(spec.bytes) / 1e6;
    state.counters["peak_RSS_growth_KiB"] = static_cast<double>(bench::PeakResidentKiB() - before);
}

void BM_RenumberParagraphs(benchmark::State& state) {
    const bench::GeneratedSpec& spec =
        bench::SizedSpecification("renumber", static_cast<int>(state.range(0)));
    RenumberEachIteration(state, spec, spec.path, [] {});
}
BENCHMARK(BM_RenumberParagraphs)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_RenumberParagraphsRewrite(benchmark::State& state) {
    const bench::GeneratedSpec& spec =
        bench::SizedSpecification("renumber", static_cast<int>(state.range(0)));
    std::ifstream in(spec.path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 【０００１】 becomes 【０００２】: every later number is right, the first changes.
    const std::string first = "\x81\x79\x82\x4F\x82\x4F\x82\x4F\x82\x50\x81\x7A";
    const std::size_t at = text.find(first);
    if (at != std::string::npos) text[at + 9] = '\x51';
    const std::string path = spec.path + ".rewrite.txt";
    RenumberEachIteration(state, spec, path,
                          [&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; });
}
BENCHMARK(BM_RenumberParagraphsRewrite)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
