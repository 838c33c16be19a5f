// Output file names derived from the specification's name by the user's
// file-name patterns ("*" stands for the common part of the names).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/program_state.h"
#include "common/ui.h"

namespace kiran {

// Class of a pattern: 4 "*" alone, 1 "*" first with a suffix, 2 a prefix
// with "*" last, 3 "*" between a prefix and a suffix, -1 no "*".
int sKind(std::string_view pattern);

// Output name for the specification file name `fileName` (no folder, in the
// platform's encoding) by pattern `kind` (kPatternApplication,
// kPatternAbstract or kPatternReference); the specification's extension is
// appended unless `noExt`. Asks whether to go on when the name does not fit
// the specification pattern; nothing when the user answers No. Leaves the
// patterns 0 to 2 in upper case.
std::optional<std::string> SFNameChange(ProgramState& state, Ui& ui, std::string_view fileName,
                                        int kind, bool noExt);

}  // namespace kiran
