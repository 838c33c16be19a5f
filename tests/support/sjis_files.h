// Files for tests: a fresh temporary folder and Shift-JIS documents written
// from UTF-8 text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kiran::testing {

// A temporary folder removed at the end of the test.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const;

  private:
    std::string path_;
};

// Writes the lines, converted to Windows-31J, each ended by CR LF.
void WriteSjisLines(const std::string& path, const std::vector<std::string>& utf8Lines);
void WriteBytes(const std::string& path, std::string_view bytes);
std::string ReadBytes(const std::string& path);

// The names of the entries of a folder, sorted.
std::vector<std::string> FolderEntryNames(const std::string& folder);

// Path of a file under tests/fixtures.
std::string FixturePath(std::string_view relative);

}  // namespace kiran::testing
