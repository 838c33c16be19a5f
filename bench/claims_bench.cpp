// The claims analysis with its diagram on the largest document it takes:
// 200 claims with long texts and every kind of reference, and the reference
// reading of one very long claim that mentions other claims many times.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "checks/claims/claims_analysis.h"
#include "checks/claims/claims_references.h"
#include "checks/claims/claims_words.h"
#include "checks/task_context.h"
#include "common/paths.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/line_reader.h"
#include "listing/listing.h"
#include "listing/recording_canvas.h"
#include "support/document_generator.h"
#include "support/silent_ui.h"

namespace {

using namespace kiran;

using bench::SilentUi;

constexpr int kClaims = 200;

// Each claim: a reference line and `continuation` lines of about 70 bytes.
std::string WriteClaims(int continuation) {
    const std::string path =
        JoinPath(bench::BenchFolder(), "claims-" + std::to_string(continuation) + ".txt");
    std::ofstream out(path, std::ios::binary);
    auto line = [&](const std::string& utf8) { out << Sj(utf8) << "\r\n"; };
    line("【書類名】明細書");
    line("【発明の名称】折り畳み傘");
    line("【特許請求の範囲】");
    const std::string filler = "前記親骨は伸縮自在な二本の管体からなり、前記管体の一方に係止突起を";
    const char* endings[] = {"設けた折り畳み傘。", "成形する傘の製造方法。", "測定する方法。"};
    for (int c = 1; c <= kClaims; ++c) {
        line("　　【請求項" + SjisToUtf8(sjis::WideNumText(c)) + "】");
        const std::string a = std::to_string(c / 2 + 1);
        const std::string b = std::to_string(c / 3 + 1);
        switch (c % 4) {
            case 0:
                line("　骨を備えた折り畳み傘であって、");
                break;
            case 1:
                line("　請求項" + a + "又は" + b + "に記載の折り畳み傘であって、");
                break;
            case 2:
                line("　請求項" + b + "～" + a + "のいずれか１項に記載の傘であって、");
                break;
            default:
                line("　請求項第" + a + "項に記載の傘と請求項" + b + "に記載の傘とを備え、");
                break;
        }
        for (int i = 0; i < continuation; ++i) line("　" + filler);
        line("　" + std::string(endings[c % 3]));
    }
    line("【発明の詳細な説明】");
    return path;
}

void BM_AnalyzeClaims(benchmark::State& state) {
    const int continuation = static_cast<int>(state.range(0));
    const std::string path = WriteClaims(continuation);
    SilentUi ui;
    std::size_t labels = 0;
    for (auto _ : state) {
        ProgramState program;
        program.run.taskFlags[kTaskClaims] = 1;
        program.run.fileNames = {NameOf(path)};
        program.run.fileIndex = 1;
        program.settings.SetOption("antecedents", state.range(1) != 0);
        ResultState result;
        result.summary.docKind = kDocDescription;
        result.summary.claimCount = kClaims;
        result.workFile = path;
        RecordingCanvas canvas;
        Listing listing(canvas);
        TaskContext context{program, result, listing, ui};
        AnalyzeClaims(context);
        labels = canvas.texts.size();
        benchmark::DoNotOptimize(labels);
    }
    state.counters["texts"] = static_cast<double>(labels);
    state.counters["claim_bytes"] = continuation * 70.0;
}
// The second argument turns the antecedent check on.
BENCHMARK(BM_AnalyzeClaims)
    ->Args({2, 0})
    ->Args({20, 0})
    ->Args({200, 0})
    ->Args({2, 1})
    ->Args({20, 1})
    ->Args({200, 1})
    ->Unit(benchmark::kMillisecond);

// 200 claims of about 70 bytes each (some 14 KB) as today's layout writes
// them, with the antecedent check: every claim cites one or two earlier ones
// and refers back to terms named along the way, some of them never named.
std::string WriteAntecedentClaims() {
    const std::string path = JoinPath(bench::BenchFolder(), "claims-antecedents.txt");
    std::ofstream out(path, std::ios::binary);
    auto line = [&](const std::string& utf8) { out << Sj(utf8) << "\r\n"; };
    line("【書類名】特許請求の範囲");
    line("【請求項１】");
    line("　中棒と、前記中棒に沿って摺動するろくろと、複数の親骨とを備えた傘。");
    const char* bodies[] = {
        "前記親骨は二本の管体からなり、前記管体に突起を設けた",
        "前記ろくろに第１の溝を形成し、前記親骨を係止した",
        "前記各親骨の露先が前記第２の溝に嵌合する",
        "前記回収された管体を研磨した",
    };
    for (int c = 2; c <= kClaims; ++c) {
        line("【請求項" + SjisToUtf8(sjis::WideNumText(c)) + "】");
        const std::string a = std::to_string(c - 1);
        const std::string b = std::to_string(c / 2);
        const std::string cites = c % 3 == 0 ? "請求項" + b + "又は" + a : "請求項" + a;
        line("　" + std::string(bodies[c % 4]) + "、" + cites + "に記載の傘。");
    }
    return path;
}

void BM_AnalyzeClaimsWithAntecedents(benchmark::State& state) {
    const std::string path = WriteAntecedentClaims();
    SilentUi ui;
    std::size_t findings = 0;
    for (auto _ : state) {
        ProgramState program;
        program.run.taskFlags[kTaskClaims] = 1;
        program.run.fileNames = {NameOf(path)};
        program.run.fileIndex = 1;
        ResultState result;
        result.workFile = path;
        result.summary.docKind = kDocDescription;
        result.summary.claimCount = kClaims;
        result.summary.layoutCurrent = true;  // antecedents on, as for today's filings
        RecordingCanvas canvas;
        Listing listing(canvas);
        TaskContext context{program, result, listing, ui};
        AnalyzeClaims(context);
        findings = listing.Findings().size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
    state.counters["file_bytes"] = static_cast<double>(FileByteSize(path));
}
BENCHMARK(BM_AnalyzeClaimsWithAntecedents)->Unit(benchmark::kMillisecond);

// A claim of 2,000 mentions of other claims: every mention starts a new reading.
void BM_ClaimRefsManyMentions(benchmark::State& state) {
    const ClaimWords words;
    std::string text = Sj("】");
    const std::string mention = Sj("請求項１２に記載の部材と、");
    for (int i = 0; i < state.range(0); ++i) text += mention;
    for (auto _ : state) benchmark::DoNotOptimize(ClaimRefs(text, words));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ClaimRefsManyMentions)->Arg(200)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
