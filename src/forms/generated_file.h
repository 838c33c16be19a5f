// Writing a generated application form or abstract: complete or not at all,
// and never over a file that already holds text (that file is checked instead).
#pragma once

#include <string>
#include <string_view>

#include "platform/safe_save.h"

namespace kiran {

enum class WriteOutcome {
    kWritten,
    kFailed,          // not written; whatever stood at the path is unchanged
    kExistsNotEmpty,  // a non-empty file stands at the path; it was kept
};

WriteOutcome WriteGeneratedFile(const std::string& path, std::string_view content,
                                SaveFault fault = {});

}  // namespace kiran
