// The office program that reads MS-Word documents (DOC, RTF) for the Word route.
// On this platform LibreOffice, run headless, writes the document's text; a
// Windows build can put its Word exchange behind the same interface.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "common/working_texts.h"
#include "platform/process_runner.h"

namespace kiran {

struct OfficeText {
    enum class Status {
        kDone,       // the program gave the text, written to the file asked for
        kNoProgram,  // the office program is missing or does not start
        kTimedOut,   // it did not finish within its time limit and was ended
        kFailed,     // it ran but gave no text (a damaged document, say)
    };
    Status status = Status::kFailed;
    std::uint64_t bytes = 0;  // of the text written (kDone)
};

class OfficeConverter {
  public:
    virtual ~OfficeConverter() = default;
    // Writes the whole text of the document (Windows-31J, lines ended by CR LF)
    // into a new file at `textPath`, block by block, so memory does not grow
    // with the text. Under kDone the file is missing when it could not be
    // written whole; under any other status nothing is written. `poll` runs
    // while the program works.
    virtual OfficeText WriteDocumentText(const std::string& documentPath,
                                         const std::string& textPath,
                                         const std::function<void()>& poll) = 0;
};

inline constexpr std::chrono::seconds kDefaultOfficeTimeLimit{120};

// LibreOffice (or any program with its command line) converting to encoded text.
// Each converter keeps a private profile in a temporary folder of its own, so
// it runs without a user profile and beside other instances; the folder is
// removed when the converter is destroyed.
class HeadlessOfficeConverter : public OfficeConverter {
  public:
    // The profile folder is listed in `record` while it exists, so that an
    // interrupted run removes it too (EndRunCleanup).
    HeadlessOfficeConverter(ProcessRunner& runner, std::string programPath,
                            std::chrono::milliseconds timeLimit = kDefaultOfficeTimeLimit,
                            WorkingTexts record = {});
    ~HeadlessOfficeConverter() override;
    HeadlessOfficeConverter(const HeadlessOfficeConverter&) = delete;
    HeadlessOfficeConverter& operator=(const HeadlessOfficeConverter&) = delete;

    OfficeText WriteDocumentText(const std::string& documentPath, const std::string& textPath,
                                 const std::function<void()>& poll) override;

    void SetProgramPath(std::string programPath) { programPath_ = std::move(programPath); }
    void SetTimeLimit(std::chrono::milliseconds timeLimit) { timeLimit_ = timeLimit; }
    // The Ichitaro converter gets the same time.
    std::chrono::milliseconds TimeLimit() const { return timeLimit_; }

    // The argument vector of one conversion (for tests and diagnostics).
    std::vector<std::string> Arguments(const std::string& documentPath,
                                       const std::string& outputFolder) const;

  private:
    bool EnsureWorkFolder();

    ProcessRunner& runner_;
    std::string programPath_;
    std::chrono::milliseconds timeLimit_;
    std::string workFolder_;
    WorkingTexts record_;
};

}  // namespace kiran
