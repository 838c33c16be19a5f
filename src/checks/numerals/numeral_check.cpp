#include "checks/numerals/numeral_check.h"

#include <algorithm>
#include <array>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "checks/numerals/numeral_chars.h"
#include "checks/numerals/numeral_consistency_pass.h"
#include "checks/numerals/numeral_found_batch.h"
#include "checks/numerals/numeral_list.h"
#include "checks/numerals/numeral_messages.h"
#include "checks/numerals/numeral_names.h"
#include "checks/numerals/numeral_options.h"
#include "checks/numerals/numeral_rules.h"
#include "checks/numerals/numeral_text.h"
#include "checks/numerals/numeral_text_walk.h"
#include "checks/numerals/numeral_unlisted.h"
#include "checks/numerals/numeral_verdicts.h"
#include "checks/numerals/numeral_words.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/heading.h"
#include "document/layout.h"
#include "document/line_reader.h"

namespace kiran {
namespace {

// From this size on the text is read on threads beside the listing.
constexpr std::int64_t kBesideBytes = std::int64_t{256} * 1024;

// The unlisted scan and the name check read the text on threads of their
// own, each weighing every other batch of lines; the listing, which a window
// may draw, stays with the caller, which lists their rows batch by batch in
// the order of the text.
class TextCheck {
  public:
    static constexpr std::size_t kReaders = 2;

    TextCheck(TaskContext& context, const NumeralWords& words, const NumeralRules& rules,
              const NumeralOptions& options, const std::vector<NumeralEntry>& entries,
              const ListedNumerals& listed)
        : context_(context), words_(words), rules_(rules), options_(options) {
        for (std::size_t i = 0; i < kReaders; ++i) {
            readers_.push_back(std::make_unique<Reader>(entries, listed, words, rules));
        }
        // Every row of an entry shows the same label: made once.
        for (const NumeralEntry& entry : entries)
            labels_.push_back(entry.numeral + " " + entry.name);
    }

    // Second reading, by each reader in `files` (opened on the text, one per
    // reader; only the first is read unless `beside`); stops at the
    // 【符号の説明】 line. Without `beside` the caller reads the text itself,
    // lists each batch as it is weighed and hands each line on to
    // `consistency`, when given, with the verdicts of its own weighing.
    void Run(const std::array<LineReader*, kReaders>& files, bool beside,
             ConsistencyPass* consistency = nullptr) {
        const bool printing = context_.listing.Printing();
        if (!beside) {
            Read(
                *readers_[0], *files[0], 0, 1, printing,
                [this](FoundBatch& batch) {
                    ListBatch(batch);
                    batch.Clear();
                    return true;
                },
                consistency);
            return;
        }
        std::array<std::future<void>, kReaders> reading;
        // Whatever ends the listing early, the reading side stops before the
        // futures (declared before this, so left after it) wait for it.
        struct StopAtExit {
            std::vector<std::unique_ptr<Reader>>& readers;
            ~StopAtExit() {
                for (const auto& reader : readers) reader->queue.Stop();
            }
        } stop{readers_};
        for (std::size_t i = 0; i < kReaders; ++i) {
            reading[i] = std::async(std::launch::async, [this, i, &files, printing] {
                Reader& reader = *readers_[i];
                Read(reader, *files[i], i, kReaders, printing,
                     [&reader](FoundBatch& batch) { return reader.queue.Put(batch); });
            });
        }
        FoundBatch batch;
        for (std::size_t number = 0;; ++number) {
            readers_[number % kReaders]->queue.Take(batch);
            ListBatch(batch);
            if (batch.last) break;
        }
        for (auto& done : reading) done.get();
    }

  private:
    static constexpr std::size_t kBatchLines = 64;

    // What one reader keeps for the lines it weighs.
    struct Reader {
        Reader(const std::vector<NumeralEntry>& entries, const ListedNumerals& listed,
               const NumeralWords& words, const NumeralRules& rules)
            : names(entries, listed, words, rules, words.fullWidth),
              verdicts(listed, rules, words.fullWidth) {}
        NameChecker names;
        NumeralVerdicts verdicts;
        CharTable text;
        std::vector<UnlistedNumeral> unlisted;
        std::vector<NameOccurrence> occurrences;
        FoundQueue queue;
    };

    // Batch n of the lines is reader n % `readers`'s; every reader walks the
    // whole text for the layout lines. Each batch goes to `hand`, which
    // returns false to stop; the reader of the batch the text ends in marks
    // it the last.
    template <typename Hand>
    void Read(Reader& reader, LineReader& file, std::size_t own, std::size_t readers, bool printing,
              const Hand& hand, ConsistencyPass* consistency = nullptr) {
        FoundBatch batch;
        try {
            bool goOn = true;
            const auto use = [&](std::size_t index) {
                const std::size_t number = index / kBatchLines;
                if (index > 0 && index % kBatchLines == 0 && (number - 1) % readers == own) {
                    goOn = hand(batch);
                }
                if (!goOn) return LineUse::kStop;
                return number % readers == own ? LineUse::kRead : LineUse::kSkip;
            };
            const std::size_t lines =
                WalkText(file, words_, reader.text, use, [&](const CharLayoutLines& where) {
                    reader.verdicts.StartLine(reader.text);
                    FindUnlisted(reader, where, batch);
                    FindNames(reader, where, printing, batch);
                    if (consistency != nullptr) {
                        consistency->ReadLine(reader.text, reader.verdicts, where);
                    }
                    return true;
                });
            const std::size_t lastNumber = lines == 0 ? 0 : (lines - 1) / kBatchLines;
            if (!goOn || lastNumber % readers != own) return;
        } catch (...) {
            batch.failure = std::current_exception();
        }
        batch.last = true;
        hand(batch);
    }

    // Rethrows what the batch's reader threw, else lists its rows.
    void ListBatch(const FoundBatch& batch) {
        if (batch.failure) std::rethrow_exception(batch.failure);
        for (const FoundBatch::Row& row : batch.rows) List(batch, row);
    }

    void FindUnlisted(Reader& reader, const CharLayoutLines& where, FoundBatch& batch) const {
        reader.unlisted.clear();
        ScanUnlisted(reader.text, rules_, words_.fullWidth, reader.verdicts, reader.unlisted);
        for (const UnlistedNumeral& found : reader.unlisted) {
            batch.Add(
                FoundBatch::Row{true, false, 0, where(found.pos), 0, {}},
                {words_.unlistedBefore, found.numeral, words_.unlistedAfter, "**", found.excerpt});
        }
    }

    void FindNames(Reader& reader, const CharLayoutLines& where, bool printing,
                   FoundBatch& batch) const {
        reader.occurrences.clear();
        reader.names.Check(reader.text, printing, reader.verdicts, reader.occurrences);
        const bool differencesOnly = options_.differencesOnly;
        for (const NameOccurrence& found : reader.occurrences) {
            if (found.same && differencesOnly) continue;
            batch.Add(FoundBatch::Row{false, found.same, found.entry, where(found.pos), 0, {}},
                      {found.breakLine ? kNumeralPrintBreak : std::string_view(), found.lead,
                       found.span, found.tail});
        }
    }

    void List(const FoundBatch& batch, const FoundBatch::Row& row) {
        Listing& listing = context_.listing;
        if (row.unlisted) {
            // Pieces: the message's three, then the kind's two.
            listing.ReportLine(numeral_codes::kUnlisted, batch.Pieces(row, 0, 3),
                               batch.Pieces(row, 3, 2), row.line);
        } else {
            // Pieces: a printed line break or nothing, the lead, the span, the tail.
            const auto list = row.same ? ListNumeralSame : ListNumeralDiff;
            list(listing, words_, row.line, labels_[row.entry], batch.Pieces(row, 0, 2),
                 batch.Pieces(row, 2), batch.Pieces(row, 3));
        }
        listing.Refresh();
    }

    TaskContext& context_;
    const NumeralWords& words_;
    const NumeralRules& rules_;
    const NumeralOptions& options_;
    std::vector<std::unique_ptr<Reader>> readers_;
    std::vector<std::string> labels_;  // "numeral name" of each entry
};

void WriteSummary(Listing& listing) {
    // Reads the count as it stands now. Consistency findings are written later, so they are not
    // part of the number shown.
    if (listing.ErrorCount() == 0) {
        listing.SetColor(colors::kOrange);
        listing.ListLine(0, Sj("相違はありません"));
    } else {
        listing.SetColor(colors::kMagenta);
        listing.ListLine(0, Sj("相違が") + sjis::NumText(listing.ErrorCount()) + Sj("個 あります"));
    }
    listing.SetColor(colors::kBlack);
}

}  // namespace

void NumeralCheck(TaskContext& context) {
    Listing& listing = context.listing;
    listing.SetTask(kNumeralTaskName);
    listing.ResetErrorCount();
    context.ui.SetBusy(true);

    const NumeralOptions options = NumeralOptionsOf(context.state, context.result);
    const NumeralRules& rules = options.layoutCurrent ? CurrentNumeralRules() : OldNumeralRules();
    const NumeralWords words;
    LineReader reader;
    // The driver reports a missing working file before any task runs.
    if (!reader.Open(context.result.workFile)) return;
    const NumeralList list = ReadNumeralList(reader, words, options.layoutCurrent);
    reader.Close();
    if (!list.found) {
        listing.ListLine(0, Sj("明細書中に【符号の説明】がありません"));
    } else if (list.entries.empty()) {
        listing.ListLine(0, Sj("【符号の説明】に符号がありません"));
    }
    const bool legend = list.found && !list.entries.empty();
    // Without a legend only the consistency checks can run, on names learned
    // from the text.
    if (!legend && !options.consistency) return;

    if (!reader.Open(context.result.workFile)) return;
    // A text of the usual size is checked at once: threads would cost more
    // than they save; so would they where the files checked at once take
    // every core.
    const bool beside = context.state.run.threadsPerFile >= 2 &&
                        FileByteSize(context.result.workFile) >= kBesideBytes;
    const ListedNumerals listed(list.entries);
    LineReader ownReader;
    std::optional<ConsistencyPass> consistency;
    // Checked in place, the consistency checks share the name check's
    // reading and verdicts; beside it, or alone, they read on their own.
    const bool sharedReading = legend && !beside;
    if (options.consistency) {
        consistency.emplace(list.entries, listed, rules, words);
        if (!sharedReading) {
            if (!ownReader.Open(context.result.workFile)) return;
            consistency->Start(ownReader, beside);
        }
    }
    if (legend) {
        LineReader second;
        if (beside && !second.Open(context.result.workFile)) return;
        TextCheck check(context, words, rules, options, list.entries, listed);
        check.Run({&reader, &second}, beside, consistency ? &*consistency : nullptr);
    }
    reader.Close();
    if (legend) WriteSummary(listing);
    if (consistency) consistency->Report(listing);
}

}  // namespace kiran
