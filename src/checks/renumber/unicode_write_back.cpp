#include "checks/renumber/unicode_write_back.h"

#include <fstream>
#include <iterator>

#include "checks/renumber/renumber_files.h"
#include "common/unicode.h"
#include "document/unicode_input.h"
#include "platform/safe_save.h"

namespace kiran {
namespace {

bool ReadAll(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

bool WriteBackUnicodeDocument(TaskContext context) {
    std::string working;
    bool done = ReadAll(context.result.workFile, working);
    DocumentRewrite rewrite(context.result.sourceFile);
    if (done) {
        const std::string text = EncodeLikeSource(working, context.result.unicodeInput);
        // The original bytes go to the backup first; the new text replaces the
        // document whole or not at all.
        done = rewrite.Start() == RewriteStart::kReady;
        if (done) {
            SafeSave save(rewrite.Document());
            save.Write(text);
            done = rewrite.Replace(save);
        }
    }
    if (!done) {
        const std::string failure =
            Sj("[ ") + Utf8ToSjis(context.result.sourceFile) + Sj("] を書き込めませんでした。");
        context.listing.ListLine(0, failure);
        context.ui.ShowMessage(kTitleKiran, failure);
    }
    return done;
}

}  // namespace kiran
