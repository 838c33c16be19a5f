#include "checks/renumber/unicode_write_back.h"

#include <fstream>

#include "checks/renumber/renumber_files.h"
#include "common/unicode.h"
#include "document/unicode_input.h"
#include "platform/safe_save.h"

namespace kiran {

bool WriteBackUnicodeDocument(TaskContext context) {
    std::ifstream working(context.result.workFile, std::ios::binary);
    DocumentRewrite rewrite(context.result.sourceFile);
    // The original bytes go to the backup first; the new text goes to the
    // staging file chunk by chunk and replaces the document whole or not at all.
    bool done = working && rewrite.Start() == RewriteStart::kReady;
    if (done) {
        SafeSave save(rewrite.Document());
        done = WriteLikeSource(working, context.result.unicodeInput,
                               [&save](std::string_view bytes) { return save.Write(bytes); }) &&
               rewrite.Replace(save);
    }
    if (!done) {
        const std::string failure =
            Sj("[ ") + Utf8ToSjis(context.result.sourceFile) + Sj("] を書き込めませんでした。");
        // Said once, in a box (on the command line: the error stream); the run
        // ends as an error, and a report names it.
        context.ui.ShowMessage(kTitleKiran, failure);
    }
    return done;
}

}  // namespace kiran
