#include "checks/numerals/numeral_check.h"

#include <algorithm>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "checks/numerals/numeral_chars.h"
#include "checks/numerals/numeral_consistency.h"
#include "checks/numerals/numeral_list.h"
#include "checks/numerals/numeral_messages.h"
#include "checks/numerals/numeral_names.h"
#include "checks/numerals/numeral_options.h"
#include "checks/numerals/numeral_rules.h"
#include "checks/numerals/numeral_text.h"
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

// Walks the text up to the 【符号の説明】 line, handing on each line's
// characters (a paragraph number left out) in `text` with the layout lines
// they stand on.
template <typename PerLine>
void WalkText(LineReader& reader, const NumeralWords& words, CharTable& text, PerLine perLine) {
    LayoutCounter layout;
    std::string line;
    while (reader.ReadLine(line)) {
        const std::int32_t carry = layout.LayoutCarry();
        const std::int32_t first = layout.Advance(line.size());
        const HeadingSplit split = SplitHeading(line);
        std::size_t from = 0;
        if (split.IsTag()) {
            if (split.headName == words.listHeading) return;
            // A paragraph number is no numeral: its text starts at "】".
            const std::uint16_t lead = sjis::CharCode(split.headName.substr(0, 2));
            if (split.headName.size() >= 2 && IsWideDigitCode(lead)) from = split.closePos - 1;
        }
        text.Assign(std::string_view(line).substr(from));
        perLine(CharLayoutLines{&text, first, layout.LayoutLine(), carry, from});
    }
}

// The consistency checks read the text on a reading of their own, on a
// thread beside the name check: they list nothing until the summary is
// written, and they take no part in what the name check lists.
class ConsistencyPass {
  public:
    ConsistencyPass(const std::vector<NumeralEntry>& entries, const ListedNumerals& listed,
                    const NumeralRules& rules, const NumeralWords& words)
        : words_(words),
          check_(entries, listed, rules, words.fullWidth),
          verdicts_(listed, rules, words.fullWidth) {}

    // Takes over the opened `reader` and reads the text beside the caller.
    void Start(LineReader& reader) {
        reader_ = &reader;
        done_ = std::async(std::launch::async, [this] {
            WalkText(*reader_, words_, text_, [this](const CharLayoutLines& where) {
                verdicts_.StartLine(text_);
                check_.ReadLine(text_, verdicts_, where);
            });
        });
    }
    // Waits for the reading to end (rethrowing what it threw) and lists the findings.
    void Report(Listing& listing) {
        done_.get();
        check_.Report(listing);
    }

  private:
    const NumeralWords& words_;
    ConsistencyCheck check_;
    NumeralVerdicts verdicts_;
    CharTable text_;
    LineReader* reader_ = nullptr;
    std::future<void> done_;  // last: a pass left early waits for its thread first
};

class TextCheck {
  public:
    TextCheck(TaskContext& context, const NumeralWords& words, const NumeralRules& rules,
              const NumeralOptions& options, const std::vector<NumeralEntry>& entries,
              const ListedNumerals& listed)
        : context_(context),
          words_(words),
          rules_(rules),
          options_(options),
          entries_(entries),
          names_(entries, listed, words, rules, words.fullWidth),
          verdicts_(listed, rules, words.fullWidth) {
        // Every row of an entry shows the same label: made once.
        for (const NumeralEntry& entry : entries)
            labels_.push_back(entry.numeral + " " + entry.name);
    }

    // Second reading; stops at the 【符号の説明】 line.
    void Run(LineReader& reader) {
        WalkText(reader, words_, text_, [this](const CharLayoutLines& where) {
            verdicts_.StartLine(text_);
            ReportUnlisted(where);
            ListNames(where);
        });
    }

  private:
    template <typename Where>
    void ReportUnlisted(const Where& where) {
        unlisted_.clear();
        ScanUnlisted(text_, rules_, words_.fullWidth, verdicts_, unlisted_);
        for (const UnlistedNumeral& found : unlisted_) {
            context_.listing.ReportLine(
                numeral_codes::kUnlisted,
                words_.unlistedBefore + found.numeral + words_.unlistedAfter, "**" + found.excerpt,
                where(found.pos));
            context_.listing.Refresh();
        }
    }

    template <typename Where>
    void ListNames(const Where& where) {
        occurrences_.clear();
        names_.Check(text_, context_.listing.Printing(), verdicts_, occurrences_);
        const bool differencesOnly = options_.differencesOnly;
        for (const NameOccurrence& found : occurrences_) {
            if (found.same && differencesOnly) continue;
            const std::string& label = labels_[found.entry];
            std::string_view lead = found.lead;
            if (found.breakLine) {
                brokenLead_ = std::string(kNumeralPrintBreak) + found.lead;
                lead = brokenLead_;
            }
            if (found.same) {
                ListNumeralSame(context_.listing, words_, where(found.pos), label, lead, found.span,
                                found.tail);
            } else {
                ListNumeralDiff(context_.listing, words_, where(found.pos), label, lead, found.span,
                                found.tail);
            }
            context_.listing.Refresh();
        }
    }

    TaskContext& context_;
    const NumeralWords& words_;
    const NumeralRules& rules_;
    const NumeralOptions& options_;
    const std::vector<NumeralEntry>& entries_;
    NameChecker names_;
    NumeralVerdicts verdicts_;
    CharTable text_;
    std::vector<UnlistedNumeral> unlisted_;
    std::vector<NameOccurrence> occurrences_;
    std::vector<std::string> labels_;  // "numeral name" of each entry
    std::string brokenLead_;           // a lead that starts a printed line of its own
};

void WriteSummary(Listing& listing) {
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
    const ListedNumerals listed(list.entries);
    LineReader ownReader;
    std::optional<ConsistencyPass> consistency;
    if (options.consistency) {
        if (!ownReader.Open(context.result.workFile)) return;
        consistency.emplace(list.entries, listed, rules, words);
        consistency->Start(ownReader);
    }
    if (legend) {
        TextCheck check(context, words, rules, options, list.entries, listed);
        check.Run(reader);
    }
    reader.Close();
    if (legend) WriteSummary(listing);
    if (consistency) consistency->Report(listing);
}

}  // namespace kiran
