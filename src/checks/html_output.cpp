/*
 * Copies the working text to the name FNameChange makes from the source file, then reports success
 * or failure in the listing and in a message box. The copy goes through a partial file, and the
 * message is chosen by the same HTML flag that chose how to copy. The function returns nothing, so
 * callers learn of a failure only through those messages.
 */
#include "checks/html_output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/sjis_text.h"
#include "common/unicode.h"
#include "document/alternate_name.h"
#include "document/line_reader.h"

namespace kiran {
namespace {

// Copies the working text; HTML body lines get "<BR>". Writes a temporary
// file first and renames it, so a failed copy never leaves half a file.
bool CopyWorkingText(const std::string& from, const std::string& to, bool html) {
    // Lies in the target's own directory, so the rename at the end stays on one volume.
    const std::string partial = to + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        if (!html) {
            std::ifstream in(from, std::ios::binary);
            if (!in) return false;
            std::vector<char> block(64000);
            while (in) {
                in.read(block.data(), static_cast<std::streamsize>(block.size()));
                out.write(block.data(), in.gcount());
            }
        } else {
            LineReader reader;
            if (!reader.Open(from)) return false;
            bool body = false;
            std::string line;
            while (reader.ReadLine(line)) {
                const std::string upper = sjis::UpperAsciiLetters(line);
                // Both tags are looked for before the line is written: the <BODY> line itself gets
                // a <BR>, the </BODY> line does not. The search runs on an upper-case copy, so
                // <body> counts too and the output keeps its spelling.
                if (upper.find("<BODY>") != std::string::npos) body = true;
                if (upper.find("</BODY>") != std::string::npos) body = false;
                out << line;
                if (body) out << "<BR>";
                out << "\r\n";
            }
        }
        // Forces buffered bytes out, so that a full disk shows in the stream state tested next.
        out.flush();
        if (!out) {
            std::remove(partial.c_str());
            return false;
        }
    }
    std::error_code error;
    // The inner block has closed the stream by now; Windows refuses to rename a file that is still
    // open.
    std::filesystem::rename(partial, to, error);
    if (error) std::remove(partial.c_str());
    return !error;
}

}  // namespace

void WriteConvertedOutput(TaskContext context) {
    const std::string target = FNameChange(context.result.sourceFile);
    const bool html = context.state.htmlInput;
    const std::string crlf = "\r\n";
    if (!CopyWorkingText(context.result.workFile, target, html)) {
        const std::string failure =
            Sj("[ ") + Utf8ToSjis(target) + Sj("] を書き込めませんでした。");
        context.listing.ListLine(0, failure);
        context.ui.ShowMessage(kTitleKiran, failure);
        return;
    }
    const std::string name = "[ " + Utf8ToSjis(target) + "] " + crlf;
    if (!html) {
        const std::string text =
            Sj("番号振りを行い、テキストファイルの") + crlf + name + Sj("を生成しました。");
        context.listing.ListLine(0, text);
        context.ui.ShowMessage(kTitleKiran, text);
    } else {
        context.listing.ListLine(
            0, Sj("番号振りを行い、HTMLテキストファイルの") + crlf + name + Sj("を生成しました。"));
        context.ui.ShowMessage(kTitleKiran, Sj("HTMLファイルの番号振りを行い、HTMLファイルの") +
                                                crlf + name + Sj("を生成しました。"));
    }
}

}  // namespace kiran
