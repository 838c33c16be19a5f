/*
 * Prints messages and questions, converted from Shift_JIS to UTF-8, as titled blocks on the error
 * stream, and settles each question from the preset answer or from one line of standard input.
 */
#include "cli/cli_ui.h"

#include <unistd.h>

#include <iostream>
#include <string>

#include "common/unicode.h"

namespace kiran::cli {
namespace {

std::string ForTerminal(std::string_view sjis) {
    std::string text = SjisToUtf8(sjis);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The CR of a CR LF pair is dropped and a lone CR becomes LF, so "a\r\nb\rc" prints as
        // three lines.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out.push_back(text[i] == '\r' ? '\n' : text[i]);
    }
    return out;
}

void WriteBlock(std::ostream& err, std::string_view title, std::string_view text) {
    err << "[" << ForTerminal(title) << "]\n" << ForTerminal(text) << "\n";
}

}  // namespace

void CliUi::ShowMessage(std::string_view title, std::string_view text) {
    WriteBlock(err_, title, text);
    err_.flush();
}

bool CliUi::AsksOnTerminal(Answer answer) {
    return answer == Answer::kAsk && ::isatty(STDIN_FILENO) && ::isatty(STDERR_FILENO);
}

bool CliUi::AskYesNo(std::string_view title, std::string_view text) {
    WriteBlock(err_, title, text);
    Answer answer = answer_;
    // Unless both standard input and standard error are terminals, the question becomes No here
    // instead of waiting for a reply.
    if (answer == Answer::kAsk && !AsksOnTerminal(answer)) answer = Answer::kNo;
    if (answer != Answer::kAsk) {
        err_ << (answer == Answer::kYes ? "-> yes\n" : "-> no\n");
        return answer == Answer::kYes;
    }
    err_ << "[y/N] " << std::flush;
    std::string reply;
    // End of input counts as No.
    if (!std::getline(std::cin, reply)) return false;
    return !reply.empty() && (reply[0] == 'y' || reply[0] == 'Y');
}

}  // namespace kiran::cli
