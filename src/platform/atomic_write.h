// Replacing a file so that a failed write never leaves it half written.
#pragma once

#include <string>
#include <string_view>

namespace kiran {

// Writes `bytes` to a new file beside `path` (path + ".new"), flushes it to the
// disk and renames it over `path`. On any failure the new file is removed, the
// old file at `path` is untouched and false is returned.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace kiran
