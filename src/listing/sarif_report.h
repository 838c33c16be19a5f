// The SARIF 2.1.0 form of a check run, for review tools: one run, one rule
// per message code.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/unicode.h"
#include "listing/finding_store.h"
#include "listing/json_report.h"
#include "listing/spill_buffer.h"

namespace kiran::listing {

// The text of each message code, as the tasks' catalogues give it (UTF-8).
using RuleTexts = std::map<std::string, std::string, std::less<>>;

// The rule id of a finding is its code; a finding without one (written
// before codes existed) has its task and a digest of its message with the
// variable parts (numbers, bracketed names) taken out. One rule per id,
// described by its text in the RuleTexts (else by that message template).
//
// The SARIF report written as the findings come: each result is put in its
// final form at once and spooled (in memory up to a bound, past it in a
// temporary file), since the rules and artifacts that precede the results
// are only known after the last file. Memory stays flat whatever the number
// of findings. As a FindingSink it takes the findings of the file begun last;
// a Clear forgets that file's findings so far.
class SarifReportStream : public FindingSink {
  public:
    static constexpr std::size_t kMemoryBytes = std::size_t{4} << 20;

    explicit SarifReportStream(const RuleTexts& texts, std::size_t memoryBytes = kMemoryBytes);

    // The next file; `firstLayoutLines` (read as the findings come, so it
    // must outlive them) leads them back to text lines.
    void BeginFile(const std::string& path, const std::vector<std::int32_t>* firstLayoutLines);
    void Add(const FindingView& finding) override;
    void Clear() override;
    // The file could not be checked (or only in part): a notification.
    void FileError(const std::string& path, const std::string& error);
    // Writes the whole document; false when the spooled results failed to
    // go to or come back from the temporary file. `outFd` as SpillBuffer::CopyTo.
    bool WriteTo(std::ostream& out, int outFd = -1);

  private:
    struct Rule {
        std::string id;
        std::string text;
    };
    const RuleTexts& texts_;
    std::vector<Rule> rules_;
    std::map<std::string, std::size_t, std::less<>> ruleIndex_;
    std::string artifacts_;
    std::string notifications_;
    SpillBuffer results_;
    std::uint64_t fileStart_ = 0;  // where the file begun last starts among the results
    std::size_t fileRules_ = 0;    // the rules before it
    std::size_t files_ = 0;
    std::size_t fileIndex_ = 0;
    std::string uri_;  // of the file begun last, as a JSON string
    const std::vector<std::int32_t>* firstLayoutLines_ = nullptr;
    SjisDecoder decoder_;
    std::string scratch_;
};

}  // namespace kiran::listing
