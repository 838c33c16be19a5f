// The reference-numeral check of a specification with 2,000 paragraphs that
// use the numerals of a 500-entry list.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "checks/numerals/numeral_check.h"
#include "checks/task_context.h"
#include "common/paths.h"
#include "common/unicode.h"
#include "common/width.h"
#include "listing/listing.h"
#include "listing/recording_canvas.h"
#include "support/document_generator.h"
#include "support/silent_ui.h"

namespace {

using namespace kiran;

using bench::SilentUi;

constexpr int kParagraphs = 2000;
constexpr int kEntries = 500;

struct NumeralSpec {
    std::string path;
    std::size_t bytes = 0;
};

// Each paragraph names four parts by their numerals; one numeral in 50 is unlisted.
const NumeralSpec& Spec() {
    static NumeralSpec spec;
    // A filled path marks the document as built: the first call writes the file, and later
    // benchmark runs get the same object back without writing it again.
    if (!spec.path.empty()) return spec;
    spec.path = JoinPath(bench::BenchFolder(), "numerals-2000.txt");
    const std::string crlf = "\r\n";
    const std::string part = Sj("部品");
    const std::string link = Sj("と");
    const std::string text = Sj("が互いに接して配置され、全体として一つの機構を構成する。");
    std::string document = Sj("【書類名】明細書") + crlf + Sj("【発明の名称】装置") + crlf +
                           Sj("【発明の詳細な説明】") + crlf;
    for (int p = 1; p <= kParagraphs; ++p) {
        // Adding 10000 and cutting the first digit pads the number to four digits. A full-width
        // digit takes two bytes in Shift_JIS, hence substr(2): paragraph 7 gives 10007 and then
        // ０００７. This holds up to paragraph 9999.
        document += Sj("【") + sjis::WideNumText(10000 + p).substr(2) + Sj("】") + crlf;
        std::string line = Sj("　");
        for (int k = 0; k < 4; ++k) {
            // The steps spread the mentions over the list: paragraph 1 takes entries 8, 139, 270
            // and 401. The four offsets 0, 131, 262 and 393 differ modulo 500, so a paragraph
            // never names the same entry twice, and since 7 shares no factor with 500, every entry
            // comes up within 500 paragraphs.
            const int entry = (p * 7 + k * 131) % kEntries + 1;
            // Listed numerals are multiples of 10, so one ending in 5 can't be in the list.
            // Paragraph 50 with k = 0 picks entry 351 and writes 3515 in place of 3510. Over the
            // 2,000 paragraphs this makes 160 unlisted mentions among 8,000.
            const int numeral = (p + k) % 50 == 0 ? entry * 10 + 5 : entry * 10;
            line += part + sjis::WideNumText(numeral) + (k < 3 ? link : text);
        }
        document += line + crlf;
    }
    document += Sj("【符号の説明】") + crlf;
    // The list runs from 10 to 5000 in steps of 10, which must match the entry * 10 used in the
    // paragraphs above.
    for (int e = 1; e <= kEntries; ++e) {
        document += Sj("　") + sjis::WideNumText(e * 10) + Sj("　") + part + crlf;
    }
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a check opens it. Binary mode keeps the line ends as built, so document.size() is also the
    // size on disk.
    std::ofstream(spec.path, std::ios::binary | std::ios::trunc) << document;
    spec.bytes = document.size();
    return spec;
}

void BM_NumeralCheck(benchmark::State& state) {
    const NumeralSpec& spec = Spec();
    // The program and result states are set up once and shared by all iterations. The canvas and
    // the listing are new each time, so ErrorCount() below is the count of one run and not a
    // running sum.
    ProgramState program;
    program.run.taskFlags[kTaskNumeralCheck] = 1;
    program.run.taskFlags[kTaskDifferencesOnly] = state.range(0);
    program.run.fileNames = {NameOf(spec.path)};
    program.run.fileIndex = 1;
    ResultState result;
    result.workFile = spec.path;
    SilentUi ui;
    int findings = 0;
    for (auto _ : state) {
        RecordingCanvas canvas;
        Listing listing(canvas);
        TaskContext context{program, result, listing, ui};
        NumeralCheck(context);
        findings = listing.ErrorCount();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * spec.bytes));
    state.counters["findings"] = findings;
    state.counters["file_KB"] = static_cast<double>(spec.bytes) / 1e3;
}
BENCHMARK(BM_NumeralCheck)
    ->ArgName("differences_only")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Today's rules with the consistency checks, on the sized specifications:
// the time per byte must stay the same from 2 to 20 MB.
void BM_NumeralCheckCurrentLayout(benchmark::State& state) {
    const bench::GeneratedSpec& spec =
        bench::SizedSpecification("numerals", static_cast<int>(state.range(0)));
    ProgramState program;
    program.run.taskFlags[kTaskNumeralCheck] = 1;
    program.run.taskFlags[kTaskDifferencesOnly] = 1;
    // The profile in the settings and layoutCurrent in the summary describe the same choice and
    // are set to agree.
    program.settings.layoutProfile = LayoutProfile::kCurrent;
    program.run.fileNames = {NameOf(spec.path)};
    program.run.fileIndex = 1;
    ResultState result;
    result.workFile = spec.path;
    result.summary.layoutCurrent = true;  // as the format check of the document leaves it
    SilentUi ui;
    for (auto _ : state) {
        RecordingCanvas canvas;
        Listing listing(canvas);
        TaskContext context{program, result, listing, ui};
        NumeralCheck(context);
    }
    // The rate in bytes per second is what makes the 2 MB and 20 MB runs comparable.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * spec.bytes));
}
BENCHMARK(BM_NumeralCheckCurrentLayout)
    ->ArgName("MB")
    ->Arg(2)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
