// The alternate file name used for backups and rewritten outputs.
#pragma once

#include <string>
#include <string_view>

namespace kiran {

// SPEC.TXT gives SPEC.T$T, A.T gives A.T$, SPEC gives SPEC.$$ (FNameChange).
// The tests look at the last bytes of the path.
std::string FNameChange(std::string_view path);

// The backup name of a Word (.docx) document rewritten in place: the rule
// for a three-letter extension applied to the second letter of "docx", so
// SPEC.docx gives SPEC.d$cx (and SPEC.d$cx gives SPEC.d%cx).
std::string DocxBackupName(std::string_view path);

}  // namespace kiran
