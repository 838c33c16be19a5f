#include "document/input_conversion.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "common/paths.h"
#include "common/unicode.h"
#include "document/alternate_name.h"
#include "document/html_normalizer.h"
#include "document/line_reader.h"
#include "document/temporary_files.h"

namespace kiran {
namespace {

// A converter file shorter than this cannot be a program.
constexpr std::int64_t kMinConverterBytes = 10;
// Block size of copies, and the largest Word text that may still be renumbered.
constexpr std::size_t kBlockBytes = 64000;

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

void RemoveFile(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
}

// Writes the bytes into a new file; a failed write leaves no file for the tasks to misread.
void WriteNewFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
        out.close();
        RemoveFile(path);
    }
}

// Byte copy in whole blocks of 64000 bytes, then the remainder.
void CopyInBlocks(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    std::vector<char> block(kBlockBytes);
    bool ok = static_cast<bool>(in) && static_cast<bool>(out);
    while (ok) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::streamsize got = in.gcount();
        if (got > 0) ok = static_cast<bool>(out.write(block.data(), got));
        if (!in) {
            ok = ok && in.eof();
            break;
        }
    }
    out.flush();
    if (!ok || !out) {
        out.close();
        RemoveFile(to);
    }
}

class Conversion {
  public:
    Conversion(ConversionContext& ctx, const std::string& path)
        : ctx_(ctx),
          state_(ctx.state),
          path_(path),
          temporary_(TemporaryTextPath(ctx.state.dataFolder, NameOf(path))) {}

    std::string Run() {
        state_.convertedInput = false;
        state_.htmlInput = false;
        if (!ExtensionOf(path_, extension_)) return path_;
        if (extension_ != "HTM" && state_.Task(kTaskHtmlOnly)) {
            ctx_.ui.ShowMessage(kTitleProgram,
                                Sj("HTML文書整形は、拡張子が「HTM」(または、HTML)のファイルに限"
                                   "られますので中止します"));
            return kAbandonDocument;
        }
        if (extension_ == "JBW" || extension_ == "JAW" || extension_ == "JSW") return Ichitaro();
        if (extension_ == "HTM") return Html();
        if (extension_ == "JXW" && Renumbering()) return Ichitaro3();
        if (extension_ == "DOC" || extension_ == "RTF") return Word();
        return Plain();
    }

  private:
    bool Renumbering() const { return state_.Task(kTaskRenumber); }
    void DeclineRenumbering() { state_.taskFlags[kTaskRenumber] = 0; }
    std::string PathText() const { return Utf8ToSjis(path_); }
    std::string AlternateText() const { return Utf8ToSjis(FNameChange(path_)); }
    void Poll() { ctx_.ui.ProcessEvents(); }
    // The working text is this run's own from here on: the cleanup removes it.
    const std::string& Written() {
        state_.workingTexts.Add(temporary_);
        return temporary_;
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

    std::string Ichitaro() {
        const std::string& converter = state_.jstxPath;
        std::error_code error;
        if (!std::filesystem::is_regular_file(converter, error) ||
            FileByteSize(converter) < kMinConverterBytes) {
            ctx_.ui.ShowMessage(kTitleKiran,
                                Lines({Sj("[環境設定]の[ファイル]タブ→[JSTXT.EXEの場所]"),
                                       Sj("の設定が正しくありません。"),
                                       Sj("即ち、") + Utf8ToSjis(converter) + Sj(" がありません。"),
                                       Sj("*.JSW,*.JAW,*.JBWの形式のファイルを扱うには"),
                                       Sj("この設定が適切になされていることが必要です。")}));
            return kAbandonDocument;
        }
        AskRenumberConverted("一太郎Ver4～6形式のファイル（*.JSW,*.JAW,*.JBW）では、");
        // An older text of another document must not pass for this one's.
        RemoveFile(temporary_);
        // Ours before the converter writes it, so that an interrupt removes it too.
        Written();
        // The program tested above is the one started: a bare name would be looked up on PATH.
        std::filesystem::path program = std::filesystem::absolute(converter, error);
        if (error) program = converter;
        ctx_.processes.Run(
            {program.string(), path_, temporary_}, [this] { Poll(); }, ctx_.converterTimeLimit);
        state_.convertedInput = true;
        return Written();
    }

    std::string Html() {
        RemoveFile(temporary_);
        const HtmlNormalization result = NormalizeHtml(path_, temporary_);
        using Status = HtmlNormalization::Status;
        std::string message;
        switch (result.status) {
            case Status::kDone:
                state_.htmlInput = true;
                state_.convertedInput = true;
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
            case Status::kCannotRead:
            case Status::kCannotWrite:
                // Not reported here: the missing working text is the driver's to report.
                RemoveFile(temporary_);
                state_.htmlInput = true;
                state_.convertedInput = true;
                return temporary_;
        }
        RemoveFile(temporary_);
        ctx_.ui.ShowMessage(kTitleProgram, message);
        return kAbandonDocument;
    }

    std::string Ichitaro3() {
        AskRenumberConverted("一太郎Ver.3形式のファイル（*.JXW）では、");
        RemoveFile(temporary_);
        CopyInBlocks(path_, temporary_);
        state_.convertedInput = true;
        return Written();
    }

    std::string Word() {
        AskRenumberConverted("ＭＳ－Ｗｏｒｄ形式のファイル（*.DOC）では、");
        OfficeText result;
        for (;;) {
            result = ctx_.office.DocumentText(path_, [this] { Poll(); });
            if (result.status != OfficeText::Status::kNoProgram) break;
            const std::string question =
                Lines({Sj("ＭＳワードが適切に起動していません。"),
                       Sj("*.") + extension_ +
                           Sj("の形式のファイルを扱うにはＭＳ－Ｗｏｒｄが適切に起動している必要"
                              "があります。"),
                       Sj("続行しますか？")});
            if (!ctx_.ui.AskYesNo(kTitleKiran, question)) return kAbandonDocument;
        }
        // A time-out or a damaged document gives no text: the empty working file is reported later.
        const std::string text =
            result.status == OfficeText::Status::kDone ? std::move(result.text) : std::string();
        // The limit counts the end-of-text mark that the exchange used to append.
        if (Renumbering() && text.size() + 1 > kBlockBytes) {
            ctx_.ui.ShowMessage(kTitleProgram, Sj("ファイルが大きいので段落番号振りは行いません"));
            DeclineRenumbering();
        }
        RemoveFile(temporary_);
        WriteNewFile(temporary_, text);
        state_.convertedInput = true;
        return Written();
    }

    std::string Plain() {
        if (Renumbering()) {
            const std::string text = Lines(
                {Sj("番号振りを行うとテキストファイルとして"),
                 Sj(" [ ") + PathText() + Sj(" ] を上書きします。"), Sj("番号振りを行いますか？"),
                 Sj("なお、バックアップファイル[ ") + AlternateText() + Sj(" ]ができます。")});
            if (!ctx_.ui.AskYesNo(kTitleKiran, text)) DeclineRenumbering();
        }
        return path_;
    }

    ConversionContext& ctx_;
    ProgramState& state_;
    const std::string& path_;
    const std::string temporary_;
    std::string extension_;
};

}  // namespace

std::string ConvertInput(ConversionContext& ctx, const std::string& documentPath) {
    return Conversion(ctx, documentPath).Run();
}

}  // namespace kiran
