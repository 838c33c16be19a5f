// What every fuzz target shares: a scratch folder of its own, a file written
// from the fuzzer's bytes, a silent user interface and a task context.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "checks/task_context.h"
#include "common/ui.h"
#include "listing/listing.h"
#include "listing/text_canvas.h"

namespace kiran::fuzz {

// Answers every question with the answer it was made with; shows nothing.
class SilentUi : public Ui {
  public:
    explicit SilentUi(bool answer = true) : answer_(answer) {}
    void ShowMessage(std::string_view, std::string_view) override {}
    bool AskYesNo(std::string_view, std::string_view) override { return answer_; }

  private:
    bool answer_;
};

// One folder per fuzzing process, removed when it ends.
class Scratch {
  public:
    Scratch() {
        std::string name = (std::filesystem::temp_directory_path() / "kiran-fuzz-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) std::abort();
        path_ = name;
    }
    ~Scratch() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }
    const std::string& Path() const { return path_; }
    // Empties the folder between inputs.
    void Clear() const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }

  private:
    std::string path_;
};

inline const Scratch& ScratchFolder() {
    static const Scratch scratch;
    return scratch;
}

inline void WriteFileBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A task's run on one document: the state as the session would leave it.
struct TaskRun {
    explicit TaskRun(const std::string& document) : listing(canvas) {
        state.dataFolder = ScratchFolder().Path();
        state.run.fileDir = ScratchFolder().Path();
        state.run.fileNames = {std::filesystem::path(document).filename().string()};
        state.run.fileIndex = 1;
        result.workFile = document;
        result.sourceFile = document;
    }
    TaskContext Context() { return TaskContext{state, result, listing, ui}; }

    ProgramState state;
    ResultState result;
    TextCanvas canvas;
    Listing listing;
    SilentUi ui;
};

// Fails the run loudly: libFuzzer records the input that broke a property.
#define KIRAN_FUZZ_CHECK(condition)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

}  // namespace kiran::fuzz
