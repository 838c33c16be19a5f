// Inputs that once took quadratic time: a line of many HTML tags and a party
// file of many records. Ten times the input must take about ten times as long
// (compare each pair of arguments).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "document/html_normalizer.h"
#include "forms/application_form.h"
#include "forms/party_files.h"

namespace {

using namespace kiran;

std::string ScratchFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("kiran-bench-" + name)).string();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void BM_HtmlTagsOnOneLine(benchmark::State& state) {
    const int tags = static_cast<int>(state.range(0));
    std::string line = "<P>";
    for (int i = 0; i < tags / 2; ++i) line += "<B>x</B>";
    const std::string source = ScratchFile("tags.htm");
    const std::string target = ScratchFile("tags.$$$");
    WriteFile(source, "<HTML>\r\n<BODY>\r\n" + line + "</P>\r\n</BODY>\r\n</HTML>\r\n");
    for (auto _ : state) {
        benchmark::DoNotOptimize(NormalizeHtml(source, target).status);
    }
    state.counters["tags"] = tags;
    std::filesystem::remove(source);
    std::filesystem::remove(target);
}
BENCHMARK(BM_HtmlTagsOnOneLine)->Arg(8000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_PartyRecords(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string text;
    std::string codes = ",";
    for (int i = 1; i <= count; ++i) {
        text += std::to_string(i) + "\t1\tname " + std::to_string(i) + "\r\n";
        codes += std::to_string(i) + ",";
    }
    const std::string path = ScratchFile("kiran-g.txt");
    WriteFile(path, text);
    for (auto _ : state) {
        const std::vector<PartyRecord> records = ReadPartyFile(path);
        benchmark::DoNotOptimize(SelectPartyRecords(records, codes).size());
        benchmark::DoNotOptimize(PartyFileText(records).size());
    }
    state.counters["records"] = count;
    std::filesystem::remove(path);
}
BENCHMARK(BM_PartyRecords)->Arg(4000)->Arg(40000)->Arg(400000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
