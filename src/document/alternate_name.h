// The alternate file name used for backups and rewritten outputs.
#pragma once

#include <string>
#include <string_view>

namespace kiran {

// SPEC.TXT gives SPEC.T$T, A.T gives A.T$, SPEC gives SPEC.$$ (FNameChange).
// The tests look at the last bytes of the path.
std::string FNameChange(std::string_view path);

}  // namespace kiran
