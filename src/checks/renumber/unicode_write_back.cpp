#include "checks/renumber/unicode_write_back.h"

#include <fstream>
#include <iterator>

#include "checks/renumber/renumber_files.h"
#include "common/unicode.h"
#include "document/unicode_input.h"

namespace kiran {
namespace {

bool ReadAll(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

bool WriteBackUnicodeDocument(TaskContext context) {
    std::string working;
    bool done = ReadAll(context.result.workFile, working);
    DocumentRewrite rewrite(context.result.sourceFile);
    if (done) {
        const std::string text = EncodeLikeSource(working, context.result.unicodeInput);
        done = rewrite.MakeBackup();
        if (done && !(WriteAll(rewrite.Staging(), text) && rewrite.Commit())) {
            rewrite.Restore();
            done = false;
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
