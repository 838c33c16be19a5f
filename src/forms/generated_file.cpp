/*
 * Refuses a path whose file size is above zero before SaveFileSafely runs, and reports that call's
 * result as written or failed.
 */
#include "forms/generated_file.h"

#include "document/line_reader.h"
#include "platform/safe_save.h"

namespace kiran {

WriteOutcome WriteGeneratedFile(const std::string& path, std::string_view content,
                                SaveFault fault) {
    if (FileByteSize(path) > 0) return WriteOutcome::kExistsNotEmpty;
    return SaveFileSafely(path, content, fault) ? WriteOutcome::kWritten : WriteOutcome::kFailed;
}

}  // namespace kiran
