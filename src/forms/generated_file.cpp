#include "forms/generated_file.h"

#include "document/line_reader.h"
#include "platform/atomic_write.h"

namespace kiran {

WriteOutcome WriteGeneratedFile(const std::string& path, std::string_view content) {
    if (FileByteSize(path) > 0) return WriteOutcome::kExistsNotEmpty;
    return WriteFileAtomically(path, content) ? WriteOutcome::kWritten : WriteOutcome::kFailed;
}

}  // namespace kiran
