#include "checks/terms/term_reader.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "checks/terms/term_places.h"
#include "document/layout.h"
#include "document/line_reader.h"

namespace kiran {
namespace {

// Each helper's analyser keeps the lattice of the longest sentence it met (a
// megabyte or two on real text): past eight helpers memory grows faster than
// the gain.
constexpr unsigned kMostHelpers = 8;

// Hands `use(line, segments, place)` each line that holds text to analyse and
// is `worth` it, with where it stands in the layout.
template <typename Use>
void EachLineToAnalyse(LineReader& reader, TermPlaces& places, const TermReader::Worth& worth,
                       Use use) {
    LayoutCounter layout;
    std::string line;
    while (reader.ReadLine(line)) {
        const LineSpan span = layout.AdvanceSpan(line.size());
        const auto& segments = places.Read(line);
        if (segments.empty() || !worth(line)) continue;
        use(line, segments, span);
    }
}

}  // namespace

// Lines to analyse, copied out of the document, and the terms a helper found
// in them. Offsets index `text` (the lines) and `bytes` (the terms' texts).
struct TermReader::Chunk {
    struct Line {
        std::size_t at = 0;
        std::size_t length = 0;
        LineSpan place;
        std::size_t label = 0;  // index into labels
        std::size_t segmentsFrom = 0;
        std::size_t segmentCount = 0;
    };
    // A term's texts (its key, its counted spelling in Windows-31J unless as
    // written, and in UTF-8) stand one after the other in `bytes`: a term
    // costs one small record, however many a chunk holds.
    struct Found {
        std::uint32_t line = 0;
        WordKind kind = WordKind::kNone;
        bool countedAsWritten = true;
        std::uint32_t sjisLength = 0;
        std::size_t sjisOffset = 0;  // in the line
        std::size_t textsAt = 0;
        std::uint32_t keyLength = 0;
        std::uint32_t countedSjisLength = 0;
        std::uint32_t countedUtf8Length = 0;
    };

    std::string text;
    std::vector<Line> lines;
    std::vector<TermPlaces::Segment> segments;
    std::vector<std::string> labels;
    std::vector<Found> found;
    std::string bytes;
    bool done = false;
    std::exception_ptr failure;

    void Clear() {
        text.clear();
        lines.clear();
        segments.clear();
        labels.clear();
        found.clear();
        bytes.clear();
        done = false;
        failure = nullptr;
    }

    void AddLine(std::string_view line, const std::vector<TermPlaces::Segment>& parts,
                 const LineSpan& place, const std::string& label) {
        if (labels.empty() || labels.back() != label) labels.push_back(label);
        lines.push_back(
            {text.size(), line.size(), place, labels.size() - 1, segments.size(), parts.size()});
        text.append(line);
        segments.insert(segments.end(), parts.begin(), parts.end());
    }

    std::string_view LineText(const Line& line) const {
        return std::string_view(text).substr(line.at, line.length);
    }

    std::uint32_t Keep(std::string_view what) {
        bytes.append(what);
        return static_cast<std::uint32_t>(what.size());
    }

    // A helper's work: the terms of every line, kept until their turn.
    void Scan(TermScanner& scanner) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            const std::span<const TermPlaces::Segment> parts(segments.data() + line.segmentsFrom,
                                                             line.segmentCount);
            scanner.Scan(LineText(line), parts, [&](const TermOccurrence& term) {
                Found kept;
                kept.line = static_cast<std::uint32_t>(i);
                kept.kind = term.kind;
                kept.sjisOffset = term.sjisOffset;
                kept.sjisLength = static_cast<std::uint32_t>(term.sjis.size());
                kept.countedAsWritten = term.countedSjis.data() == term.sjis.data() &&
                                        term.countedSjis.size() == term.sjis.size();
                kept.textsAt = bytes.size();
                kept.keyLength = Keep(term.key);
                if (!kept.countedAsWritten) kept.countedSjisLength = Keep(term.countedSjis);
                kept.countedUtf8Length = Keep(term.countedUtf8);
                found.push_back(kept);
            });
        }
    }

    // The terms in document order, as the reading in turn gives them.
    void Deliver(const Each& each) const {
        for (const Found& term : found) {
            const Line& line = lines[term.line];
            const std::string_view lineText = LineText(line);
            const std::string_view written = lineText.substr(term.sjisOffset, term.sjisLength);
            std::string_view texts = std::string_view(bytes).substr(term.textsAt);
            const auto next = [&](std::uint32_t length) {
                const std::string_view text = texts.substr(0, length);
                texts.remove_prefix(length);
                return text;
            };
            const std::string_view key = next(term.keyLength);
            const std::string_view countedSjis =
                term.countedAsWritten ? written : next(term.countedSjisLength);
            const TermOccurrence occurrence{term.kind,   key,
                                            written,     term.sjisOffset,
                                            countedSjis, next(term.countedUtf8Length)};
            each(lineText, occurrence, line.place.At(term.sjisOffset), labels[line.label]);
        }
    }
};

TermReader::TermReader(TermAnalyzer& analyzer, std::vector<VariantSet> sets, std::string ignoreChar,
                       const TermThreads& threads)
    : analyzer_(analyzer),
      sets_(std::move(sets)),
      ignoreChar_(std::move(ignoreChar)),
      threads_(threads),
      scanner_(analyzer_, sets_) {}

TermReader::~TermReader() = default;

bool TermReader::Read(const std::string& path, const Worth& worth, const Each& each) {
    if (threads_.threads > 1) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (!error && size >= threads_.fromBytes) {
            MakeHelpers();
            if (helperScanners_.size() > 1) return ReadSideBySide(path, worth, each);
        }
    }
    return ReadInTurn(path, worth, each);
}

void TermReader::MakeHelpers() {
    if (helpersMade_) return;
    helpersMade_ = true;
    for (unsigned i = 0; i < std::min(threads_.threads, kMostHelpers); ++i) {
        std::unique_ptr<TermAnalyzer> analyzer = analyzer_.Another();
        if (!analyzer) break;
        helperScanners_.push_back(std::make_unique<TermScanner>(*analyzer, sets_));
        helperAnalyzers_.push_back(std::move(analyzer));
    }
}

bool TermReader::ReadInTurn(const std::string& path, const Worth& worth, const Each& each) {
    LineReader reader;
    if (!reader.Open(path)) return false;
    TermPlaces places(ignoreChar_);
    EachLineToAnalyse(reader, places, worth,
                      [&](const std::string& line, const auto& segments, const LineSpan& place) {
                          scanner_.Scan(line, segments, [&](const TermOccurrence& found) {
                              each(line, found, place.At(found.sjisOffset), places.Label());
                          });
                      });
    return !reader.Failed();
}

bool TermReader::ReadSideBySide(const std::string& path, const Worth& worth, const Each& each) {
    LineReader reader;
    if (!reader.Open(path)) return false;

    std::mutex mutex;
    std::condition_variable queued;
    std::condition_variable scanned;
    std::deque<Chunk*> waiting;  // not yet taken by a helper
    bool closing = false;
    // Chunks handed out, in document order; one per helper and two more, so
    // memory stays bounded whatever the document's size (a chunk's terms
    // take about ten times its text).
    std::deque<std::unique_ptr<Chunk>> handed;
    std::vector<std::unique_ptr<Chunk>> spare;

    const auto helper = [&](TermScanner& scanner) {
        for (;;) {
            Chunk* chunk = nullptr;
            {
                std::unique_lock lock(mutex);
                queued.wait(lock, [&] { return closing || !waiting.empty(); });
                if (waiting.empty()) return;
                chunk = waiting.front();
                waiting.pop_front();
            }
            try {
                chunk->Scan(scanner);
            } catch (...) {
                chunk->failure = std::current_exception();
            }
            {
                const std::lock_guard lock(mutex);
                chunk->done = true;
            }
            scanned.notify_all();
        }
    };
    // Stops the helpers however the reading ends (a failure or an exception
    // of `each`): each finishes the chunk in hand, none takes another.
    struct Helpers {
        std::mutex& mutex;
        std::condition_variable& queued;
        std::deque<Chunk*>& waiting;
        bool& closing;
        std::vector<std::thread> threads;
        ~Helpers() {
            {
                const std::lock_guard lock(mutex);
                closing = true;
                waiting.clear();
            }
            queued.notify_all();
            for (std::thread& thread : threads) thread.join();
        }
    } helpers{mutex, queued, waiting, closing, {}};
    // A system out of threads still gets its check, on fewer of them.
    for (const std::unique_ptr<TermScanner>& scanner : helperScanners_) {
        try {
            helpers.threads.emplace_back(helper, std::ref(*scanner));
        } catch (const std::system_error&) {
            break;
        }
    }
    if (helpers.threads.empty()) return ReadInTurn(path, worth, each);

    const auto deliverFirst = [&] {
        Chunk& chunk = *handed.front();
        {
            std::unique_lock lock(mutex);
            scanned.wait(lock, [&] { return chunk.done; });
        }
        if (chunk.failure) std::rethrow_exception(chunk.failure);
        chunk.Deliver(each);
        spare.push_back(std::move(handed.front()));
        handed.pop_front();
    };
    std::unique_ptr<Chunk> filling = std::make_unique<Chunk>();
    const auto handOut = [&] {
        if (filling->lines.empty()) return;
        {
            const std::lock_guard lock(mutex);
            waiting.push_back(filling.get());
        }
        queued.notify_one();
        handed.push_back(std::move(filling));
        if (spare.empty()) {
            filling = std::make_unique<Chunk>();
        } else {
            filling = std::move(spare.back());
            spare.pop_back();
            filling->Clear();
        }
        if (handed.size() >= helpers.threads.size() + 2) deliverFirst();
    };

    TermPlaces places(ignoreChar_);
    EachLineToAnalyse(reader, places, worth,
                      [&](const std::string& line, const auto& segments, const LineSpan& place) {
                          filling->AddLine(line, segments, place, places.Label());
                          if (filling->text.size() >= threads_.chunkBytes) handOut();
                      });
    handOut();
    while (!handed.empty()) deliverFirst();
    return !reader.Failed();
}

}  // namespace kiran
