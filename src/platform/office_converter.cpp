/*
 * Turns a word-processor document into a text file by running an outside office program and
 * copying out the file it leaves. The first conversion makes a temporary work folder that later
 * ones share: the program's profile stays in it, while the output folder inside is cleared before
 * and after a run. The argument list is built from the work folder's path, so that folder has to
 * exist first. It stays listed in the record until the destructor has removed it.
 */
#include "platform/office_converter.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "platform/block_copy.h"

namespace kiran {
namespace {

// Text export as Windows-31J (the filter's name for it is MS_932) with CR LF line ends.
constexpr const char* kTextFilter = "txt:Text (encoded):MS_932,CRLF,,";

// A file URL for the profile folder: unreserved characters kept, the rest escaped.
std::string FileUrl(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
            c == '~') {
            url.push_back(c);
        } else {
            // Two hex digits stand for the byte: a blank, 0x20, becomes %20. They are taken from
            // the unsigned value, because a negative char shifted right would index outside kHex.
            url.push_back('%');
            url.push_back(kHex[byte >> 4]);
            url.push_back(kHex[byte & 0x0F]);
        }
    }
    return url;
}

}  // namespace

HeadlessOfficeConverter::HeadlessOfficeConverter(ProcessRunner& runner, std::string programPath,
                                                 std::chrono::milliseconds timeLimit,
                                                 WorkingTexts record)
    : runner_(runner),
      programPath_(std::move(programPath)),
      timeLimit_(timeLimit),
      record_(std::move(record)) {}

HeadlessOfficeConverter::~HeadlessOfficeConverter() {
    if (workFolder_.empty()) return;
    std::error_code error;
    // The error_code form keeps the destructor from throwing. The folder is forgotten only after
    // its removal, so an interrupt in between still finds it listed.
    std::filesystem::remove_all(workFolder_, error);
    record_.ForgetFolder(workFolder_);
}

bool HeadlessOfficeConverter::EnsureWorkFolder() {
    if (!workFolder_.empty()) return true;
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "kiran-office-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place. workFolder_ is set only on success, so
    // after a failure the next conversion tries again.
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    workFolder_ = pattern;
    record_.AddFolder(workFolder_);
    return true;
}

std::vector<std::string> HeadlessOfficeConverter::Arguments(const std::string& documentPath,
                                                            const std::string& outputFolder) const {
    std::error_code error;
    // An absolute path starts with a slash, so a document named "-x.doc" is not read as an option.
    std::filesystem::path document = std::filesystem::absolute(documentPath, error);
    if (error) document = documentPath;
    return {programPath_,    "-env:UserInstallation=" + FileUrl(workFolder_ + "/profile"),
            "--headless",    "--norestore",
            "--nolockcheck", "--convert-to",
            kTextFilter,     "--outdir",
            outputFolder,    document.string()};
}

OfficeText HeadlessOfficeConverter::WriteDocumentText(const std::string& documentPath,
                                                      const std::string& textPath,
                                                      const std::function<void()>& poll) {
    OfficeText result;
    if (!EnsureWorkFolder()) return result;
    const std::filesystem::path outputFolder = std::filesystem::path(workFolder_) / "out";
    std::error_code error;
    // A text left by an earlier conversion would otherwise be taken for this one's. The error
    // checked below is that of create_directories, which overwrites this one.
    std::filesystem::remove_all(outputFolder, error);
    std::filesystem::create_directories(outputFolder, error);
    if (error) return result;

    const ProcessOutcome outcome =
        runner_.Run(Arguments(documentPath, outputFolder.string()), poll, timeLimit_);
    // A program that ended is judged by the file it left, not by its exit code; without a file the
    // status stays kFailed, its starting value.
    if (outcome.status == ProcessOutcome::Status::kNotStarted) {
        result.status = OfficeText::Status::kNoProgram;
    } else if (outcome.status == ProcessOutcome::Status::kTimedOut) {
        result.status = OfficeText::Status::kTimedOut;
    } else {
        // One document in, at most one text file out, whatever its name.
        for (const auto& entry : std::filesystem::directory_iterator(outputFolder, error)) {
            if (!entry.is_regular_file(error)) continue;
            // Copied, not moved: the data folder may lie on another file system.
            result.bytes = CopyFileInBlocks(entry.path().string(), textPath).bytes;
            result.status = OfficeText::Status::kDone;
            break;
        }
    }
    std::filesystem::remove_all(outputFolder, error);
    return result;
}

}  // namespace kiran
