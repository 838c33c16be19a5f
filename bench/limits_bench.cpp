// Inputs that once took quadratic time: a line of many HTML tags, a party
// file of many records and a long legend whose numerals the description
// names. Ten times the input must take about ten times as long (compare each
// pair of arguments).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "checks/numerals/numeral_check.h"
#include "checks/task_context.h"
#include "common/paths.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/html_normalizer.h"
#include "forms/application_form.h"
#include "forms/party_files.h"
#include "listing/listing.h"
#include "listing/recording_canvas.h"
#include "support/silent_ui.h"

namespace {

using namespace kiran;

// Only builds the path and creates nothing; the same name gives the same path each time, and each
// benchmark removes its files after its loop.
std::string ScratchFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("kiran-bench-" + name)).string();
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the caller opens it. Binary mode keeps the CRLF line ends as given.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void BM_HtmlTagsOnOneLine(benchmark::State& state) {
    const int tags = static_cast<int>(state.range(0));
    std::string line = "<P>";
    // Each round adds an opening and a closing tag, so half as many rounds are needed: 8,000 tags
    // take 4,000 rounds and make 32,000 bytes without a line break.
    for (int i = 0; i < tags / 2; ++i) line += "<B>x</B>";
    const std::string source = ScratchFile("tags.htm");
    const std::string target = ScratchFile("tags.$$$");
    WriteFile(source, "<HTML>\r\n<BODY>\r\n" + line + "</P>\r\n</BODY>\r\n</HTML>\r\n");
    for (auto _ : state) {
        benchmark::DoNotOptimize(NormalizeHtml(source, target).status);
    }
    state.counters["tags"] = tags;
    // Runs after the timed loop. Removing a file that does not exist only returns false, so the
    // target need not have been written.
    std::filesystem::remove(source);
    std::filesystem::remove(target);
}
BENCHMARK(BM_HtmlTagsOnOneLine)->Arg(8000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_PartyRecords(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string text;
    // The leading comma puts each code between two commas, the first one included: three records
    // give ",1,2,3,".
    std::string codes = ",";
    for (int i = 1; i <= count; ++i) {
        // One record a line, with tabs between the fields; record 3 is "3", "1" and "name 3". Its
        // number also goes into the codes, so the selection is asked for every record in the file.
        text += std::to_string(i) + "\t1\tname " + std::to_string(i) + "\r\n";
        codes += std::to_string(i) + ",";
    }
    const std::string path = ScratchFile("kiran-g.txt");
    WriteFile(path, text);
    for (auto _ : state) {
        // Reading the file is inside the loop, so the time covers reading, selecting and turning
        // all the records back into text.
        const std::vector<PartyRecord> records = ReadPartyFile(path);
        benchmark::DoNotOptimize(SelectPartyRecords(records, codes).size());
        benchmark::DoNotOptimize(PartyFileText(records).size());
    }
    state.counters["records"] = count;
    std::filesystem::remove(path);
}
BENCHMARK(BM_PartyRecords)->Arg(4000)->Arg(40000)->Arg(400000)->Unit(benchmark::kMillisecond);

// One paragraph line per legend entry naming its part, then the legend.
void BM_LegendEntries(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const std::string crlf = "\r\n";
    std::string document = Sj("【書類名】明細書") + crlf + Sj("【発明の名称】傘") + crlf +
                           Sj("【発明の詳細な説明】") + crlf + Sj("【０００１】") + crlf;
    for (int e = 1; e <= entries; ++e) {
        // Entry 12 becomes 第１２部材１２０: the ordinal keeps the part names distinct, and the numeral is
        // ten times the ordinal.
        document += Sj("　第") + sjis::WideNumText(e) + Sj("部材") + sjis::WideNumText(e * 10) +
                    Sj("を設ける。") + crlf;
    }
    document += Sj("【符号の説明】") + crlf;
    for (int e = 1; e <= entries; ++e) {
        // The legend puts the numeral first, then the same name: entry 12 is １２０ followed by
        // 第１２部材, so it agrees with its paragraph line above.
        document += Sj("　") + sjis::WideNumText(e * 10) + Sj("　第") + sjis::WideNumText(e) +
                    Sj("部材") + crlf;
    }
    const std::string path = ScratchFile("legend.txt");
    WriteFile(path, document);
    ProgramState program;
    program.run.taskFlags[kTaskNumeralCheck] = 1;
    program.run.fileNames = {NameOf(path)};
    program.run.fileIndex = 1;
    ResultState result;
    result.workFile = path;
    bench::SilentUi ui;
    for (auto _ : state) {
        // A new canvas and listing each pass keep the rows of one check from adding to the cost of
        // the next.
        RecordingCanvas canvas;
        Listing listing(canvas);
        TaskContext context{program, result, listing, ui};
        NumeralCheck(context);
        benchmark::DoNotOptimize(listing.ErrorCount());
    }
    state.counters["entries"] = entries;
    std::filesystem::remove(path);
}
BENCHMARK(BM_LegendEntries)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
