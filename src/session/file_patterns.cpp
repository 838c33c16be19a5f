/*
 * Builds the choices of the pattern box and keeps the stored patterns up to date. Slot 0 of
 * fileKinds holds the pattern used last and slots 1 to 3 the recent ones, newest first.
 * RememberFilePattern fills them when the dialog is left; StartPattern and FilePatternList read
 * them when patterns are offered again.
 */
#include "session/file_patterns.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace kiran {
namespace {

bool IsFixed(std::string_view pattern) {
    return std::find(kFixedFilePatterns.begin(), kFixedFilePatterns.end(), pattern) !=
           kFixedFilePatterns.end();
}

// Blank in the sense of the pattern box: nothing but white space of any width.
bool IsBlank(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // Bytes that are no UTF-8 decode to a negative value and count as content, so such a
        // pattern is not blank; an empty text is.
        if (c < 0 || !u_isUWhiteSpace(c)) return false;
    }
    return true;
}

}  // namespace

std::string LowerCasePattern(std::string_view pattern) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(pattern.data());
    const auto length = static_cast<int32_t>(pattern.size());
    std::string lower;
    lower.reserve(pattern.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            // Bytes that are no UTF-8 are kept as they are.
            lower.append(pattern.substr(start, i - start));
            continue;
        }
        char buffer[U8_MAX_LENGTH];
        int32_t used = 0;
        // A code point never needs more than U8_MAX_LENGTH bytes.
        U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(buffer), used, u_tolower(c));
        lower.append(buffer, used);
    }
    return lower;
}

std::string StartPattern(ProgramState& state) {
    if (IsBlank(state.settings.fileKinds[0])) state.settings.fileKinds[0] = "*.*";
    return state.settings.fileKinds[0];
}

std::vector<std::string> FilePatternList(const std::array<std::string, 4>& fileKinds) {
    std::array<std::string, 4> lower;
    // All four are lowered before the comparisons, so a stored "*.TXT" is recognised as the fixed
    // "*.txt".
    for (int i = 0; i < 4; ++i) lower[i] = LowerCasePattern(fileKinds[i]);
    std::vector<std::string> list;
    for (int i = 0; i < 4; ++i) {
        if (IsBlank(lower[i]) || IsFixed(lower[i])) continue;
        bool repeated = false;
        for (int j = 0; j < 4; ++j) {
            if (j != i && lower[j] == lower[i]) repeated = true;
        }
        if (!repeated) list.push_back(lower[i]);
    }
    list.insert(list.end(), kFixedFilePatterns.begin(), kFixedFilePatterns.end());
    return list;
}

void RememberFilePattern(ProgramState& state, std::string_view typed, PatternExit exit) {
    const std::string p = LowerCasePattern(typed);
    // Slot 0 takes the pattern even when it is empty or common; StartPattern later turns a blank
    // one into "*.*".
    state.settings.fileKinds[0] = p;
    const bool common =
        p == "*.*" || p == "*.txt" || p == "*.jxw" || (exit == PatternExit::kOk && p == "*.htm");
    if (p.empty() || common) return;
    // A pattern already among the recent three keeps its place; it does not move to the top.
    if (p == state.settings.fileKinds[1] || p == state.settings.fileKinds[2] ||
        p == state.settings.fileKinds[3])
        return;
    // Shifts from the oldest end so that no value is overwritten before it is copied: recents a,
    // b, c with d typed become d, a, b.
    state.settings.fileKinds[3] = state.settings.fileKinds[2];
    state.settings.fileKinds[2] = state.settings.fileKinds[1];
    state.settings.fileKinds[1] = p;
}

}  // namespace kiran
