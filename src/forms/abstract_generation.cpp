/*
 * Makes an abstract from the working text of a specification, or checks one that is already there.
 * ExtractAbstractTexts gathers the two sections, AbstractFileText lays them out as a file, and
 * GenerateAbstract writes that file and tells the user how it went. A text that could not be read
 * to its end stops the run before the write. The target path is taken from
 * state.generation.generatedPath, which must be set before GenerateAbstract or
 * CheckExistingAbstract is called.
 */
#include "forms/abstract_generation.h"

#include <filesystem>
#include <system_error>

#include "checks/format/format_check.h"
#include "common/paths.h"
#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/heading.h"
#include "document/line_reader.h"
#include "forms/generated_file.h"

namespace kiran {
namespace {

// Above this size the abstract is called too long.
constexpr std::size_t kLongAbstractBytes = 800;

// Both "0007" and "０００７" pass: an ASCII digit is one byte and is compared directly, while a
// full-width digit takes two bytes and has to be read as a whole character through the cursor.
bool StartsWithDigit(std::string_view name) {
    if (name.empty()) return false;
    if (name[0] >= '0' && name[0] <= '9') return true;
    sjis::CharCursor cursor(name);
    return sjis::IsWideDigitCode(cursor.Next().Code());
}

}  // namespace

AbstractTexts ExtractAbstractTexts(const std::string& workFile) {
    const std::string problemHeading = Sj("発明が解決しようとする課題");
    const std::string meansHeading = Sj("課題を解決するための手段");
    AbstractTexts texts;
    // Points at the member of `texts` being filled, or is null while the reader is outside both
    // sections.
    std::string* current = nullptr;
    LineReader reader;
    if (!reader.Open(workFile)) return texts;
    std::string line;
    while (reader.ReadLine(line)) {
        const HeadingSplit split = SplitHeading(line);
        if (!split.IsTag()) {
            // Lines are joined without a break, so that each section stays one line in the
            // abstract.
            if (current != nullptr) current->append(sjis::TrimBlanks(line));
            continue;
        }
        const std::string_view text = sjis::TrimBlanks(split.headAfter);
        if (split.headName == problemHeading) {
            current = &texts.problem;
            // Assigned, not appended: if the heading occurs again, its section starts afresh and
            // the earlier text is dropped.
            texts.problem = text;
        } else if (split.headName == meansHeading) {
            current = &texts.means;
            texts.means = text;
        } else if (current != nullptr && StartsWithDigit(split.headName)) {
            // A numbered heading such as 【０００８】 does not end the section; its number is left out
            // and the text behind it is kept.
            current->append(text);
        } else {
            // Any other heading closes the section, and lines are skipped until one of the two
            // wanted headings comes.
            current = nullptr;
        }
    }
    texts.read = !reader.Failed();
    return texts;
}

std::string AbstractFileText(const AbstractTexts& texts) {
    const std::string blanks4 = std::string(sjis::kWideBlank) + std::string(sjis::kWideBlank) +
                                std::string(sjis::kWideBlank) + std::string(sjis::kWideBlank);
    return Sj("【書類名】") + blanks4 + Sj("要約書") + "\r\n" + Sj("【要約】") + "\r\n" +
           Sj("【課題】") + texts.problem + "\r\n" + Sj("【解決手段】") + texts.means + "\r\n" +
           Sj("【選択図】") + blanks4 + Sj("図１") + "\r\n";
}

void GenerateAbstract(TaskContext& context) {
    const ProgramState& state = context.state;
    const AbstractTexts texts = ExtractAbstractTexts(context.result.workFile);
    const std::string path = Utf8ToSjis(state.generation.generatedPath);
    if (!texts.read) {
        context.ui.ShowMessage(kTitleKiran, Sj("明細書の作業用テキスト[ ") +
                                                Utf8ToSjis(context.result.workFile) +
                                                Sj(" ]を読めませんので、要約書[ ") + path +
                                                Sj(" ]は生成しませんでした"));
        return;
    }
    const std::string content = AbstractFileText(texts);
    switch (WriteGeneratedFile(state.generation.generatedPath, content)) {
        case WriteOutcome::kWritten:
            break;
        case WriteOutcome::kExistsNotEmpty:
            context.ui.ShowMessage(
                kTitleKiran, Sj("要約書[ ") + path + Sj(" ]が既にあるので、書き込みませんでした"));
            return;
        case WriteOutcome::kFailed:
            context.ui.ShowMessage(kTitleKiran,
                                   Sj("要約書[ ") + path + Sj(" ]を書き込めませんでした"));
            return;
    }
    // Half the byte count takes each double-byte character as one. Headings and line ends are
    // included, so 800 bytes are shown as 400 characters and still get the normal message; the
    // warning starts at 801 bytes.
    const std::string count = sjis::WideNumText(static_cast<std::int64_t>(content.size() / 2));
    std::string text =
        Sj("【発明が解決しようとする課題】と【課題を解決するための手段】から抽出して") + "\n";
    if (content.size() > kLongAbstractBytes) {
        text += Sj("要約書[ ") + path + Sj(" ]を生成しましたが、") + "\n" + Sj("文字数が、") +
                count + Sj("文字もあり多く、") + "\n" +
                Sj("内容も不適切であろうと思われますので、編集し直してください。") + "\n";
    } else {
        text += Sj("要約書[ ") + path + Sj(" ]を生成しました。") + "\n" + Sj("文字数は、") + count +
                Sj("文字です。") + "\n" +
                Sj("内容は不適切であろうと思われますので、編集し直してください。") + "\n";
    }
    text += Sj("【選択図】は図１としました。");
    context.ui.ShowMessage(Sj("要約書[ ") + path + Sj(" ]生成終了"), text);

    // Reached only after a successful write, so a converted text survives the early returns above.
    // The error code keeps a failed removal from throwing, and it is not reported.
    if (context.result.convertedInput) {
        std::error_code error;
        std::filesystem::remove(context.result.workFile, error);
    }
}

void CheckExistingAbstract(TaskContext& context) {
    // The abstract gets results of its own: the specification's kind, title and
    // claim count stay where the next generation reads them.
    ResultState abstract;
    abstract.workFile = context.state.generation.generatedPath;
    abstract.sourceFile = context.state.generation.generatedPath;
    abstract.shownName = Utf8ToSjis(NameOf(context.state.generation.generatedPath));
    TaskContext abstractContext{context.state, abstract, context.listing, context.ui,
                                context.window};
    FormatCheck(abstractContext);  // listed even when the check was not ticked
    context.ui.SetBusy(false);
}

}  // namespace kiran
