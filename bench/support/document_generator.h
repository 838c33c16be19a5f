// Large specifications for the benchmarks, written line by line.
#pragma once

#include <cstddef>
#include <string>

namespace kiran::bench {

struct GeneratedSpec {
    std::string path;
    std::size_t bytes = 0;
};

// A clean description in the old layout with `paragraphs` text paragraphs of
// about `paragraphBytes` bytes and `claims` claims, written to `path`. Paragraph
// numbers have four digits, so above 9,999 paragraphs the numbered blocks hold
// several text paragraphs each. With `numerals` every text paragraph names three
// parts by their reference numerals (listed under 【符号の説明】), as a real
// description with drawings does, so the numeral check lists three rows for it.
GeneratedSpec GenerateSpecification(const std::string& path, int paragraphs, int claims,
                                    std::size_t paragraphBytes = 180, bool numerals = false);

// The generated specification of about `megabytes` (2 or 20) MB named
// "<prefix>-<n>mb.txt" in the benchmark folder, made once per program run:
// 10,000 or 100,000 text paragraphs with 50 or 500 claims.
const GeneratedSpec& SizedSpecification(const std::string& prefix, int megabytes);

// A folder for benchmark files under the system's temporary folder.
std::string BenchFolder();

// Peak resident memory of this process in KiB.
long PeakResidentKiB();

}  // namespace kiran::bench
