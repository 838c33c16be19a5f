#include "document/input_conversion.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/paths.h"
#include "common/unicode.h"
#include "document/alternate_name.h"
#include "document/html_normalizer.h"
#include "document/line_reader.h"
#include "document/temporary_files.h"
#include "document/unicode_input.h"
#include "platform/block_copy.h"
#include "platform/safe_save.h"

namespace kiran {
namespace {

// A converter file shorter than this cannot be a program.
constexpr std::int64_t kMinConverterBytes = 10;
// The largest Word text that may still be renumbered.
constexpr std::size_t kLargestRenumberedWordText = 64000;

std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text.append("\r\n");
        text.append(line);
    }
    return text;
}

// The extension when the fourth character from the end of the path is a dot:
// its last three characters in upper case. Counts UTF-8 characters.
bool ExtensionOf(const std::string& path, std::string& extension) {
    std::size_t start = path.size();
    for (int chars = 0; chars < 4; ++chars) {
        if (start == 0) return false;
        do {
            --start;
        } while (start > 0 && (static_cast<unsigned char>(path[start]) & 0xC0) == 0x80);
    }
    if (path[start] != '.') return false;
    extension = path.substr(start + 1);
    for (char& c : extension) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return true;
}

std::string ReadFileHead(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    std::string head(limit, '\0');
    in.read(head.data(), static_cast<std::streamsize>(limit));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return head;
}

// Word's XML documents have a four-letter extension; they take the Word route too.
bool IsDocx(const std::string& path, std::string& extension) {
    constexpr std::string_view kDocx = ".docx";
    if (path.size() < kDocx.size()) return false;
    const std::string tail = path.substr(path.size() - kDocx.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = tail[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kDocx[i]) return false;
    }
    extension = "DOCX";
    return true;
}

// The name the working text is made from: a ".docx" loses its last letter and a
// name without a three-letter extension gets one, so that every working text
// ends in ".$$$" (the cleanup removes those) and SPEC.DOCX shares SPEC.DOC's.
std::string WorkingTextStem(const std::string& name) {
    std::string extension;
    if (IsDocx(name, extension)) return name.substr(0, name.size() - 1);
    if (!ExtensionOf(name, extension)) return name + ".txt";
    return name;
}

void RemoveFile(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
}

class Conversion {
  public:
    Conversion(ConversionContext& ctx, const std::string& path)
        : ctx_(ctx), state_(ctx.state), path_(path) {}

    std::optional<WorkingText> Run() {
        std::optional<std::string> path = Convert();
        if (!path) return std::nullopt;
        text_.path = std::move(*path);
        return std::move(text_);
    }

  private:
    std::optional<std::string> Convert() {
        if (!ExtensionOf(path_, extension_) && !IsDocx(path_, extension_)) return UnicodeText();
        if (extension_ != "HTM" && state_.run.Task(kTaskHtmlOnly)) {
            ctx_.ui.ShowMessage(kTitleProgram,
                                Sj("HTML文書整形は、拡張子が「HTM」(または、HTML)のファイルに限"
                                   "られますので中止します"));
            return std::nullopt;
        }
        if (extension_ == "JBW" || extension_ == "JAW" || extension_ == "JSW") return Ichitaro();
        if (extension_ == "HTM") return Html();
        if (extension_ == "JXW" && Renumbering()) return Ichitaro3();
        if (extension_ == "DOCX") return Docx();
        if (extension_ == "DOC" || extension_ == "RTF") return Word();
        return Plain();
    }

    bool Renumbering() const { return state_.run.Task(kTaskRenumber); }
    void DeclineRenumbering() { state_.run.taskFlags[kTaskRenumber] = 0; }
    std::string PathText() const { return Utf8ToSjis(path_); }
    std::string AlternateText() const { return Utf8ToSjis(FNameChange(path_)); }
    void Poll() { ctx_.ui.ProcessEvents(); }
    // The working text is this run's own from here on: the cleanup removes it.
    const std::string& Written() {
        state_.workingTexts.Add(temporary_);
        return temporary_;
    }

    // A new, empty working text at a name of this run's own folder (an older
    // text of another document of the run must not pass for this one's),
    // listed for the cleanup before anything writes it, so that an interrupt
    // removes a part text too. False, with the message shown, when the data
    // folder takes no file.
    bool NewWorkingText() {
        if (temporary_.empty()) {
            temporary_ = TemporaryTextPath(state_.workingTexts, state_.dataFolder,
                                           WorkingTextStem(NameOf(path_)));
        }
        if (!temporary_.empty()) {
            RemoveFile(temporary_);
            if (CreateNewEmptyFile(temporary_, 0600)) {
                Written();
                return true;
            }
        }
        ctx_.ui.ShowMessage(kTitleProgram, Sj("データフォルダ[ ") + Utf8ToSjis(state_.dataFolder) +
                                               Sj(" ]に作業用のファイルを作成できませんので、") +
                                               Utf8ToSjis(NameOf(path_)) + Sj("を処理しません"));
        return false;
    }

    // Questions 1 to 3: renumbering writes a text file under another name.
    void AskRenumberConverted(std::string_view firstLineUtf8) {
        if (!Renumbering()) return;
        const std::string text =
            Lines({Sj(firstLineUtf8), Sj("番号振りを行うと別名のテキストファイル"),
                   Sj("[ ") + AlternateText() + Sj("] を生成します。"),
                   Sj("「上付き」「下付き」「下線」等の文字修飾はなくなります。"),
                   Sj("番号振りを行いますか？")});
        if (!ctx_.ui.AskYesNo(kTitleKiran, text)) DeclineRenumbering();
    }

    std::optional<std::string> Ichitaro() {
        const std::string& converter = state_.settings.jstxPath;
        std::error_code error;
        if (!std::filesystem::is_regular_file(converter, error) ||
            FileByteSize(converter) < kMinConverterBytes) {
            ctx_.ui.ShowMessage(kTitleKiran,
                                Lines({Sj("[環境設定]の[ファイル]タブ→[JSTXT.EXEの場所]"),
                                       Sj("の設定が正しくありません。"),
                                       Sj("即ち、") + Utf8ToSjis(converter) + Sj(" がありません。"),
                                       Sj("*.JSW,*.JAW,*.JBWの形式のファイルを扱うには"),
                                       Sj("この設定が適切になされていることが必要です。")}));
            return std::nullopt;
        }
        AskRenumberConverted("一太郎Ver4～6形式のファイル（*.JSW,*.JAW,*.JBW）では、");
        if (!NewWorkingText()) return std::nullopt;
        // The program tested above is the one started: a bare name would be looked up on PATH.
        std::filesystem::path program = std::filesystem::absolute(converter, error);
        if (error) program = converter;
        const ProcessOutcome outcome = ctx_.processes.Run(
            {program.string(), path_, temporary_}, [this] { Poll(); }, ctx_.converterTimeLimit);
        if (outcome.status == ProcessOutcome::Status::kTimedOut) {
            RemoveFile(temporary_);
            ShowTimedOut(converter, ctx_.converterTimeLimit);
            return std::nullopt;
        }
        // A converter that wrote nothing leaves no text, as before it ran.
        if (FileByteSize(temporary_) == 0) RemoveFile(temporary_);
        text_.converted = true;
        return Written();
    }

    void ShowTimedOut(const std::string& program, std::chrono::milliseconds limit) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
        ctx_.ui.ShowMessage(
            kTitleProgram,
            Lines({Sj("変換プログラム[ ") + Utf8ToSjis(program) + Sj(" ]が") +
                       std::to_string(seconds) + Sj("秒以内に終わりませんでしたので、止めました。"),
                   "[ " + PathText() + Sj(" ]は処理しません。")}));
    }

    // The text could not be saved in the data folder (a full disk, say).
    void ShowNotWritten() {
        ctx_.ui.ShowMessage(
            kTitleProgram,
            Lines({Sj("作業用のファイル[ ") + Utf8ToSjis(temporary_) +
                       Sj(" ]を書き込めませんでした（ディスクの空きが足りない等）。"),
                   "[ " + PathText() + Sj(" ]は処理しません。")}));
    }

    std::optional<std::string> Html() {
        if (!NewWorkingText()) return std::nullopt;
        const HtmlNormalization result = NormalizeHtml(path_, temporary_);
        using Status = HtmlNormalization::Status;
        std::string message;
        switch (result.status) {
            case Status::kDone:
                text_.html = true;
                text_.converted = true;
                return Written();
            case Status::kNoTagAtStart:
                message = Sj("*.HTMなのにタグ （<　>）が４行目までにありませんので中止します");
                break;
            case Status::kUnclosedParagraphTag:
                message = Sj("行における「 <P 」の後に「 > 」がありませんので中止します");
                break;
            case Status::kParagraphTagTooLong:
                message = Sj("「 <P 」と「 > 」の間が長すぎますので中止します");
                break;
            case Status::kCountsDiffer:
                message = Sj("「 <P 」が") + std::to_string(result.paragraphStarts) +
                          Sj(" 、「 > 」が") + std::to_string(result.paragraphEnds) +
                          Sj(" と数が異なりますので中止します");
                break;
            case Status::kCannotWrite:
                RemoveFile(temporary_);
                ShowNotWritten();
                return std::nullopt;
            case Status::kCannotRead:
                // Not reported here: the missing working text is the driver's to report.
                RemoveFile(temporary_);
                text_.html = true;
                text_.converted = true;
                return temporary_;
        }
        RemoveFile(temporary_);
        ctx_.ui.ShowMessage(kTitleProgram, message);
        return std::nullopt;
    }

    std::optional<std::string> Ichitaro3() {
        AskRenumberConverted("一太郎Ver.3形式のファイル（*.JXW）では、");
        if (!NewWorkingText()) return std::nullopt;
        CopyFileInBlocks(path_, temporary_);
        text_.converted = true;
        return Written();
    }

    std::optional<std::string> Word() {
        AskRenumberConverted("ＭＳ－Ｗｏｒｄ形式のファイル（*.DOC）では、");
        OfficeText result;
        for (;;) {
            if (!NewWorkingText()) return std::nullopt;
            result = ctx_.office.WriteDocumentText(path_, temporary_, [this] { Poll(); });
            if (result.status != OfficeText::Status::kNoProgram) break;
            const std::string question =
                Lines({Sj("ＭＳワードが適切に起動していません。"),
                       Sj("*.") + extension_ +
                           Sj("の形式のファイルを扱うにはＭＳ－Ｗｏｒｄが適切に起動している必要"
                              "があります。"),
                       Sj("続行しますか？")});
            if (!ctx_.ui.AskYesNo(kTitleKiran, question)) {
                RemoveFile(temporary_);
                return std::nullopt;
            }
        }
        if (result.status != OfficeText::Status::kDone) {
            RemoveFile(temporary_);
            if (result.status == OfficeText::Status::kTimedOut) {
                ShowTimedOut(state_.settings.officePath, ctx_.converterTimeLimit);
            } else {
                ctx_.ui.ShowMessage(kTitleProgram,
                                    "[ " + PathText() +
                                        Sj(" ]からテキストを取り出せませんでしたので、処理しません"
                                           "（文書が壊れているか、形式が違います）"));
            }
            return std::nullopt;
        }
        if (FileByteSize(temporary_) < 0) {
            ShowNotWritten();
            return std::nullopt;
        }
        // The limit counts the end-of-text mark that the exchange used to append.
        if (Renumbering() && result.bytes + 1 > kLargestRenumberedWordText) {
            ctx_.ui.ShowMessage(kTitleProgram, Sj("ファイルが大きいので段落番号振りは行いません"));
            DeclineRenumbering();
        }
        text_.converted = true;
        return Written();
    }

    // A .docx is read from its own package: one line per paragraph, and
    // renumbering rewrites the numbers inside the document.
    std::optional<std::string> Docx() {
        if (Renumbering()) {
            const std::string text = Lines(
                {Sj("番号振りを行うと段落番号を書き換えて"),
                 Sj(" [ ") + PathText() + Sj(" ] を上書きします。"), Sj("番号振りを行いますか？"),
                 Sj("なお、バックアップファイル[ ") + Utf8ToSjis(DocxBackupName(path_)) +
                     Sj(" ]ができます。")});
            if (!ctx_.ui.AskYesNo(kTitleKiran, text)) DeclineRenumbering();
        }
        DocxFault fault = DocxFault::kNone;
        std::optional<DocxPackage> package = DocxPackage::OpenFile(path_, fault);
        const std::unique_ptr<DocxBody> body = package ? ReadDocxBody(*package, fault) : nullptr;
        if (!body) {
            ctx_.ui.ShowMessage(kTitleProgram, DocxFaultMessage(fault, path_));
            return std::nullopt;
        }
        if (!NewWorkingText()) return std::nullopt;
        SafeSave save(temporary_);
        save.SkipSync();
        SafeSaveBuffer buffer(save);
        std::ostream out(&buffer);
        DocxSource source{path_, path_, {}};
        // Characters Shift-JIS lacks are listed as for a UTF-8 text; the
        // document is never written back as text, so its form stays kNone.
        UnicodeSource unicode;
        if (!save.Ok() || !WriteDocxWorkingText(*body, out, unicode, source) || !save.Commit()) {
            RemoveFile(temporary_);
            ShowNotWritten();
            return std::nullopt;
        }
        text_.unicode.unconvertible = std::move(unicode.unconvertible);
        text_.docx = std::move(source);
        text_.converted = true;
        return Written();
    }

    // A text read as it is, or made from UTF-8 or UTF-16: renumbering then
    // rewrites the document itself either way.
    std::optional<std::string> Plain() {
        if (!RefusedLater()) AskRenumberInPlace();
        return UnicodeText();
    }

    // A text the driver will refuse (binary, or a line of megabytes) is not
    // asked about first: the refusal is the only answer the user gets.
    bool RefusedLater() const {
        if (!Renumbering()) return false;
        std::string head = ReadFileHead(path_, kUnicodeDetectionBytes + 1);
        const bool complete = head.size() <= kUnicodeDetectionBytes;
        head.resize(std::min(head.size(), kUnicodeDetectionBytes));
        // A Unicode text is refused by its working text's lines, which are told only later.
        if (DetectUnicodeForm(head, state_.settings.inputEncoding, complete) !=
            UnicodeForm::kNone) {
            return false;
        }
        return StartsWithBinaryData(path_) || HasLineLongerThan(path_, kMaxLineBytes);
    }

    std::optional<std::string> UnicodeText() {
        // The head tells; only a Unicode document is converted, chunk by chunk.
        std::string head = ReadFileHead(path_, kUnicodeDetectionBytes + 1);
        const bool complete = head.size() <= kUnicodeDetectionBytes;
        head.resize(std::min(head.size(), kUnicodeDetectionBytes));
        const UnicodeForm form = DetectUnicodeForm(head, state_.settings.inputEncoding, complete);
        if (form == UnicodeForm::kNone) return path_;
        if (!NewWorkingText()) return std::nullopt;
        std::ifstream in(path_, std::ios::binary);
        SafeSave save(temporary_);
        save.SkipSync();
        SafeSaveBuffer buffer(save);
        std::ostream out(&buffer);
        const bool made = in && save.Ok() &&
                          WriteUnicodeWorkingText(in, form, out, text_.unicode) &&
                          static_cast<bool>(out.flush());
        const bool notWritten = !save.Ok() && !made;  // a write failed, not the read
        if (!made || !save.Commit()) {
            // A failed write leaves no file for the tasks to misread.
            RemoveFile(temporary_);
            if (made || notWritten) {
                ShowNotWritten();
                return std::nullopt;
            }
        }
        text_.converted = true;
        return Written();
    }

    void AskRenumberInPlace() {
        if (Renumbering()) {
            const std::string text = Lines(
                {Sj("番号振りを行うとテキストファイルとして"),
                 Sj(" [ ") + PathText() + Sj(" ] を上書きします。"), Sj("番号振りを行いますか？"),
                 Sj("なお、バックアップファイル[ ") + AlternateText() + Sj(" ]ができます。")});
            if (!ctx_.ui.AskYesNo(kTitleKiran, text)) DeclineRenumbering();
        }
    }

    ConversionContext& ctx_;
    ProgramState& state_;
    const std::string& path_;
    std::string temporary_;
    std::string extension_;
    WorkingText text_;
};

}  // namespace

std::optional<WorkingText> ConvertInput(ConversionContext& ctx, const std::string& documentPath) {
    return Conversion(ctx, documentPath).Run();
}

}  // namespace kiran
