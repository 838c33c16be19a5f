#include "checks/html/html_output.h"

#include <fstream>
#include <string>
#include <vector>

#include "checks/renumber/unicode_write_back.h"
#include "common/sjis_text.h"
#include "common/unicode.h"
#include "document/alternate_name.h"
#include "document/line_reader.h"
#include "platform/safe_save.h"

namespace kiran {
namespace {

// Copies the working text; HTML body lines get "<BR>". The copy is saved
// whole or not at all, and never through a link at the target's name.
bool CopyWorkingText(const std::string& from, const std::string& to, bool html) {
    SafeSave out(to);
    if (!html) {
        std::ifstream in(from, std::ios::binary);
        if (!in) return false;
        std::vector<char> block(64000);
        while (in && out.Ok()) {
            in.read(block.data(), static_cast<std::streamsize>(block.size()));
            out.Write(std::string_view(block.data(), static_cast<std::size_t>(in.gcount())));
        }
        return in.eof() && out.Commit();
    }
    LineReader reader;
    if (!reader.Open(from)) return false;
    bool body = false;
    std::string line;
    while (out.Ok() && reader.ReadLine(line)) {
        const std::string upper = sjis::UpperAsciiLetters(line);
        if (upper.find("<BODY>") != std::string::npos) body = true;
        if (upper.find("</BODY>") != std::string::npos) body = false;
        out.Write(line);
        if (body) out.Write("<BR>");
        out.Write("\r\n");
    }
    return !reader.Failed() && out.Commit();
}

// The listing shows each line of a message on its own row.
void ListLines(Listing& listing, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) listing.ListLine(0, line);
}

}  // namespace

bool WriteConvertedOutput(TaskContext context) {
    // A UTF-8 or UTF-16 document was asked to be rewritten in place, as a plain text is.
    if (context.result.unicodeInput.form != UnicodeForm::kNone && !context.result.htmlInput) {
        return WriteBackUnicodeDocument(context);
    }
    const std::string target = FNameChange(context.result.sourceFile);
    const bool html = context.result.htmlInput;
    const std::string crlf = "\r\n";
    if (!CopyWorkingText(context.result.workFile, target, html)) {
        const std::string failure =
            Sj("[ ") + Utf8ToSjis(target) + Sj("] を書き込めませんでした。");
        // Said once, in a box (on the command line: the error stream); the run
        // ends as an error, and a report names it.
        context.ui.ShowMessage(kTitleKiran, failure);
        return false;
    }
    const std::string name = "[ " + Utf8ToSjis(target) + "] ";
    const std::string done = Sj("を生成しました。");
    if (!html) {
        const std::string head = Sj("番号振りを行い、テキストファイルの");
        ListLines(context.listing, {head, name, done});
        context.ui.ShowMessage(kTitleKiran, head + crlf + name + crlf + done);
    } else {
        ListLines(context.listing, {Sj("番号振りを行い、HTMLテキストファイルの"), name, done});
        context.ui.ShowMessage(kTitleKiran, Sj("HTMLファイルの番号振りを行い、HTMLファイルの") +
                                                crlf + name + crlf + done);
    }
    return true;
}

}  // namespace kiran
