// What the documents of one filing fail to back up: figures described but
// not drawn (and the reverse), figures, tables and formulas cited but absent,
// and claim limits and elements the description never states.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiran {

// The parts of the check, each switched on and off on its own.
struct SupportOptions {
    bool figures = true;  // figures, tables and formulas against their tags
    bool limits = true;   // the values a claim limits, against the description
    bool terms = true;    // the elements a claim introduces, against the description
};

struct SupportFinding {
    std::string_view code;  // support/figure-not-drawn ...
    std::string kind;       // Windows-31J: the tag it stands at; empty in running text
    std::string message;    // Windows-31J
    std::int32_t layoutLine = 0;
};

struct SupportGaps {
    std::vector<SupportFinding> findings;  // in the order of their layout lines
    bool readFailed = false;               // the working text could not be read
};

// Reads the working text at `path` (lines after StripIgnoredLead with
// `ignoreChar`); a second time only when claims are to be held against a
// description. Only what the file itself shows is judged: drawings kept in
// another file are never asked for.
SupportGaps FindSupportGaps(const std::string& path, std::string_view ignoreChar,
                            const SupportOptions& options);

}  // namespace kiran
