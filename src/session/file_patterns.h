// The file-type patterns of the file dialog: the list of its pattern box and the
// memory of the pattern used last and the three typed most recently (FileKinds).
// Patterns are in the platform's encoding (UTF-8).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_state.h"

namespace kiran {

// The entries every pattern list ends with, in their order.
inline constexpr std::array<std::string_view, 5> kFixedFilePatterns = {"*.txt", "*.doc", "*.j?w",
                                                                       "*.htm", "*.*"};

// Lower case as the pattern box compares and stores patterns (simple case mapping).
std::string LowerCasePattern(std::string_view pattern);

// The pattern the dialog starts with: FileKinds(0), made "*.*" when it is blank.
std::string StartPattern(ProgramState& state);

// The pattern box's list: each stored pattern in lower case that is not blank, not a
// fixed entry and not equal to another stored one; then the fixed entries.
std::vector<std::string> FilePatternList(const std::array<std::string, 4>& fileKinds);

// How the dialog is left when it remembers the typed pattern.
enum class PatternExit {
    kOk,             // ＯＫ
    kClosedByFrame,  // the frame's close button: "*.htm" counts as a recent pattern
};

// The typed pattern in lower case becomes FileKinds(0); unless it is empty, one of
// the common patterns or already among the recent ones, it also goes on top of the
// recent patterns FileKinds(1..3), pushing the oldest out.
void RememberFilePattern(ProgramState& state, std::string_view typed, PatternExit exit);

}  // namespace kiran
