/*
 * Turns an editor command template into an argument vector in two passes. The first pass splits
 * the template into words at unquoted blanks; the second fills the placeholders in each finished
 * word. Because splitting comes first, blanks or quotes in a file name cannot add or break
 * arguments.
 */
#include "session/editor_command.h"

namespace kiran {
namespace {

// The search resumes behind the inserted text, so a replacement holding the placeholder is not
// replaced again. `from` must not be empty, or the search would match without end.
void ReplaceAll(std::string& word, std::string_view from, std::string_view to) {
    for (std::size_t at = word.find(from); at != std::string::npos;
         at = word.find(from, at + to.size())) {
        word.replace(at, from.size(), to);
    }
}

}  // namespace

const std::vector<EditorPreset>& EditorPresets() {
    static const std::vector<EditorPreset> presets{
        {"Visual Studio Code", "code --goto {file}:{line}"},
        {"gedit", "gedit +{line} {file}"},
        {"Kate", "kate --line {line} {file}"},
        {"Mousepad", "mousepad --line={line} {file}"},
        {"Emacs", "emacs +{line} {file}"},
        {"Vim (端末)", "x-terminal-emulator -e vim +{line} {file}"},
    };
    return presets;
}

std::vector<std::string> EditorArguments(std::string_view command, const std::string& file,
                                         int line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : command) {
        if (c == '"') {
            quoted = !quoted;
            // A quote starts a word even with nothing inside: ed "" x gives three words, the
            // second one empty.
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    // The last word has no blank behind it; an unclosed quote also ends here.
    if (inWord) words.push_back(std::move(word));
    if (words.empty() || words.front().empty()) return {};

    const std::string lineText = std::to_string(line < 1 ? 1 : line);
    bool fileNamed = false;
    // The program itself is never made from the file name.
    for (std::size_t i = 1; i < words.size(); ++i) {
        std::string& w = words[i];
        if (w.find("{file}") != std::string::npos) fileNamed = true;
        // {line} first: a file name holding "{line}" stays as it is.
        ReplaceAll(w, "{line}", lineText);
        ReplaceAll(w, "{file}", file);
    }
    // "gedit" alone with a.txt becomes gedit, a.txt.
    if (!fileNamed) words.push_back(file);
    return words;
}

}  // namespace kiran
