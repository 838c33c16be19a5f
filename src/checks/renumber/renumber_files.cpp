#include "checks/renumber/renumber_files.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "document/alternate_name.h"

namespace kiran {
namespace {

namespace fs = std::filesystem;

class FileSink : public DocumentSink {
  public:
    explicit FileSink(std::FILE* file) : file_(file) {
        std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
    }
    ~FileSink() override {
        if (file_ != nullptr) std::fclose(file_);
    }
    void WriteLine(std::string_view line) override {
        if (!ok_) return;
        ok_ = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
              std::fwrite("\r\n", 1, 2, file_) == 2;
    }
    bool Ok() const override { return ok_; }
    bool Finish() override {
        if (file_ == nullptr) return false;
        ok_ = std::fflush(file_) == 0 && ok_;
        ok_ = ::fsync(fileno(file_)) == 0 && ok_;
        ok_ = std::fclose(file_) == 0 && ok_;
        file_ = nullptr;
        return ok_;
    }

  private:
    std::FILE* file_;
    bool ok_ = true;
};

bool IsDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(path, error));
}

}  // namespace

std::unique_ptr<DocumentSink> OpenDocumentSink(const std::string& path) {
    if (IsDirectory(path)) return nullptr;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return nullptr;
    return std::make_unique<FileSink>(file);
}

std::string StagingName(const std::string& document) { return document + ".new$"; }

DocumentRewrite::DocumentRewrite(std::string document)
    : document_(std::move(document)),
      backup_(FNameChange(document_)),
      staging_(StagingName(document_)) {}

bool DocumentRewrite::MakeBackup() {
    std::error_code error;
    if (!fs::is_regular_file(document_, error)) return false;
    // A rename replaces an older backup file in one step; a folder of that name stays.
    if (IsDirectory(backup_)) return false;
    fs::rename(document_, backup_, error);
    return !error;
}

bool DocumentRewrite::Commit() {
    std::error_code error;
    // The rewritten document keeps the access rights the user gave it.
    const fs::perms rights = fs::status(backup_, error).permissions();
    if (!error) fs::permissions(staging_, rights, error);
    fs::rename(staging_, document_, error);
    return !error;
}

bool DocumentRewrite::Restore() {
    std::error_code error;
    if (fs::is_regular_file(fs::symlink_status(staging_, error))) fs::remove(staging_, error);
    if (fs::exists(fs::symlink_status(document_, error))) return false;
    fs::rename(backup_, document_, error);
    return !error;
}

}  // namespace kiran
