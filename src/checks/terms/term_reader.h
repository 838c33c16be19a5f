// One reading of a document by the terminology check: every term in the lines
// it reads, in document order, with the layout line and the tag it stands
// under. A large document is analysed on several threads, a chunk of lines
// each; the terms still come one after the other, exactly as one thread finds
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "checks/terms/term_analyzer.h"
#include "checks/terms/term_scanner.h"
#include "checks/terms/term_table.h"

namespace kiran {

// How many threads one reading may analyse on, and from what size on.
struct TermThreads {
    unsigned threads = 1;                                  // at least one
    std::uintmax_t fromBytes = std::uintmax_t{256} << 10;  // a smaller document takes one thread
    std::size_t chunkBytes = std::size_t{16} << 10;        // the lines a thread takes at once
};

class TermReader {
  public:
    // Gets a term of `line` (Windows-31J) standing on `layoutLine` under `label`.
    using Each = std::function<void(std::string_view line, const TermOccurrence& found,
                                    std::int32_t layoutLine, const std::string& label)>;
    // Says whether a line is worth analysing at all.
    using Worth = std::function<bool(std::string_view line)>;

    TermReader(TermAnalyzer& analyzer, std::vector<VariantSet> sets, std::string ignoreChar,
               const TermThreads& threads);
    ~TermReader();
    TermReader(const TermReader&) = delete;
    TermReader& operator=(const TermReader&) = delete;

    // False when the document could not be read to its end.
    bool Read(const std::string& path, const Worth& worth, const Each& each);

  private:
    struct Chunk;
    bool ReadInTurn(const std::string& path, const Worth& worth, const Each& each);
    bool ReadSideBySide(const std::string& path, const Worth& worth, const Each& each);
    // The helpers' scanners, made on the first large document; fewer than
    // asked for when an analyser cannot be made.
    void MakeHelpers();

    TermAnalyzer& analyzer_;
    std::vector<VariantSet> sets_;
    std::string ignoreChar_;
    TermThreads threads_;
    TermScanner scanner_;
    bool helpersMade_ = false;
    std::vector<std::unique_ptr<TermAnalyzer>> helperAnalyzers_;
    std::vector<std::unique_ptr<TermScanner>> helperScanners_;
};

}  // namespace kiran
