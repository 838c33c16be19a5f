/*
 * Builds Shift_JIS specifications for the benchmarks and reads the process's peak memory. A
 * request for a size goes through a cache keyed by file name; on a miss the document is generated
 * in the benchmark folder and its path and size are kept. The generator makes one paragraph text
 * and repeats it through the claims and seven sections, then adds the drawings and the legend.
 */
#include "support/document_generator.h"

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/unicode.h"
#include "common/width.h"

namespace kiran::bench {

std::string BenchFolder() {
    const auto folder = std::filesystem::temp_directory_path() / "kiran-bench";
    std::filesystem::create_directories(folder);
    return folder.string();
}

long PeakResidentKiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// There are only two sizes: 20 or more gives the large document, anything less the small one. The
// returned reference stays valid because std::map does not move its entries.
const GeneratedSpec& SizedSpecification(const std::string& prefix, int megabytes) {
    static std::map<std::string, GeneratedSpec> made;  // one benchmark program's own cache
    const bool large = megabytes >= 20;
    const std::string name = prefix + "-" + std::to_string(large ? 20 : 2) + "mb.txt";
    GeneratedSpec& spec = made[name];
    if (spec.path.empty()) {
        spec = GenerateSpecification((std::filesystem::path(BenchFolder()) / name).string(),
                                     large ? 100000 : 10000, large ? 500 : 50, 190);
    }
    return spec;
}

GeneratedSpec GenerateSpecification(const std::string& path, int paragraphs, int claims,
                                    std::size_t paragraphBytes, bool numerals) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string crlf = "\r\n";
    auto line = [&](const std::string& sjis) { out << sjis << crlf; };
    std::string body = numerals ? Sj("本発明の傘は、骨１０と布２０と中棒３０とを備え、") : "";
    // Whole units are added while the text stays under the limit, so no two-byte character is cut.
    // A limit of 190 takes five units of 36 bytes.
    const std::string unit = Sj("本発明の傘は、骨と布と中棒とを備え、");
    while (body.size() + unit.size() < paragraphBytes) body += unit;
    body = Sj("　") + body + Sj("ものである。");

    line(Sj("【書類名】明細書"));
    line(Sj("【発明の名称】折り畳み傘"));
    line(Sj("【特許請求の範囲】"));
    for (int c = 1; c <= claims; ++c) {
        line(Sj("　　【請求項") + sjis::WideNumText(c) + Sj("】"));
        line(c == 1 ? body : Sj("　請求項１に記載の傘であって、") + body);
    }
    line(Sj("【発明の詳細な説明】"));
    const char* sections[] = {"発明の属する技術分野",
                              "従来の技術",
                              "発明が解決しようとする課題",
                              "課題を解決するための手段",
                              "発明の実施の形態",
                              "実施例",
                              "発明の効果"};
    int paragraph = 0;
    auto paragraphLine = [&] {
        ++paragraph;
        std::string number = sjis::WideNumText(paragraph);
        while (number.size() < 8) number = Sj("０") + number;
        line(Sj("　　　【") + number + Sj("】"));
    };
    // Keeps the numbers within four digits: 100,000 paragraphs give 11 to a number and 9,090
    // blocks.
    const int perNumber = paragraphs / 9999 + 1;
    const int blocks = paragraphs / perNumber;
    const int perSection = blocks / 7;
    int written = 0;
    for (int s = 0; s < 7; ++s) {
        // The last section takes the remainder: 9,090 blocks make six sections of 1,298 and one of
        // 1,302.
        const int count = s == 6 ? blocks - paragraph : perSection;
        for (int p = 0; p < count; ++p) {
            paragraphLine();
            if (p == 0) line(Sj("　　【") + Sj(sections[s]) + Sj("】"));
            for (int t = 0; t < perNumber && written < paragraphs; ++t, ++written) line(body);
        }
    }
    line(Sj("【図面の簡単な説明】"));
    line(Sj("　　【図１】傘の側面図である。"));
    line(Sj("　　【符号の説明】"));
    if (numerals) {
        line(Sj("　１０　骨"));
        line(Sj("　２０　布"));
        line(Sj("　３０　中棒"));
    } else {
        line(Sj("　１　骨"));
    }
    // Closing flushes the buffer, without which file_size could miss the last bytes.
    out.close();
    GeneratedSpec spec;
    spec.path = path;
    spec.bytes = static_cast<std::size_t>(std::filesystem::file_size(path));
    return spec;
}

}  // namespace kiran::bench
