// The support check (figures, tables, formulas and claim support) on
// generated filings in today's layout, against a plain conversion of the same
// file by iconv: it should stay linear in the document's size and within
// twice iconv's time, and its memory should not grow with the document.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "checks/support/support_gaps.h"
#include "common/paths.h"
#include "common/unicode.h"
#include "common/width.h"
#include "support/current_layout_generator.h"
#include "support/document_generator.h"

namespace {

using namespace kiran;

// Claims that limit values and name elements of their own, so the second
// reading of the description looks for both on every line.
void AppendLimitingClaims(const std::string& path, int claims) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    auto line = [&](const std::string& utf8) { out << Sj(utf8) << "\r\n"; };
    line("【書類名】特許請求の範囲");
    for (int c = 1; c <= claims; ++c) {
        line("【請求項" + SjisToUtf8(sjis::WideNumText(c)) + "】");
        line(
            "　第１の支持板と、前記支持板に取り付けられたシール部材と、冷却ファンと、を備え、"
            "前記支持板の厚さが" +
            std::to_string(c) + ".5ｍｍ以下であり、前記シール部材が" + "フッ素ゴムを１０～" +
            std::to_string(20 + c) + "質量％含有する傘。");
    }
}

// A filing of about `kilobytes` KB in today's layout, made once per run.
const bench::GeneratedSpec& Filing(int kilobytes) {
    static std::map<int, bench::GeneratedSpec> made;
    auto found = made.find(kilobytes);
    if (found == made.end()) {
        const int paragraphs = std::max(1, kilobytes * 1000 / 205);
        const int claims = std::min(200, std::max(5, kilobytes / 40));
        const std::string path =
            JoinPath(bench::BenchFolder(), "support-" + std::to_string(kilobytes) + "kb.txt");
        found =
            made.emplace(kilobytes, bench::GenerateCurrentSpecification(path, paragraphs, claims))
                .first;
        AppendLimitingClaims(path, 20);
    }
    return found->second;
}

void BM_SupportGaps(benchmark::State& state) {
    const bench::GeneratedSpec& spec = Filing(static_cast<int>(state.range(0)));
    const long before = bench::PeakResidentKiB();
    std::size_t findings = 0;
    for (auto _ : state) {
        const SupportGaps gaps = FindSupportGaps(spec.path, "", SupportOptions{});
        findings = gaps.findings.size();
        benchmark::DoNotOptimize(findings);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * spec.bytes));
    state.counters["file_MB"] = static_cast<double>(spec.bytes) / 1e6;
    state.counters["findings"] = static_cast<double>(findings);
    state.counters["peak_RSS_growth_KiB"] = static_cast<double>(bench::PeakResidentKiB() - before);
}
BENCHMARK(BM_SupportGaps)->Arg(100)->Arg(1800)->Arg(18000)->Unit(benchmark::kMillisecond);

void BM_IconvReference(benchmark::State& state) {
    const bench::GeneratedSpec& spec = Filing(static_cast<int>(state.range(0)));
    const std::string command = "iconv -f CP932 -t UTF-8 '" + spec.path + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("iconv failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * spec.bytes));
}
BENCHMARK(BM_IconvReference)->Arg(100)->Arg(18000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
