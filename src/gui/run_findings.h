// The findings of a run, file by file, each with the listing row it was
// written on: the findings panel lists them, the review copy of a document
// takes those of the file in hand.
#pragma once

#include <vector>

#include "listing/finding_store.h"

namespace kiran {
class Listing;
}

namespace kiran::gui {

struct RunFinding {
    int file = 0;  // 1-based number of the file in the run
    Finding finding;
    int row = -1;  // its row in that file's listing; -1 when the file is not shown
};

class RunFindings : public FindingSink {
  public:
    // Rows are read from `listing`'s screen position as each finding is written.
    explicit RunFindings(const Listing& listing) : listing_(listing) {}

    // A new run of `fileCount` files: nothing found yet.
    void Reset(int fileCount);
    // The findings written from now on belong to file `file` (1-based).
    void SetFile(int file) { file_ = file; }

    // FindingSink: the file in hand's findings as the listing writes them. A
    // print run writes them once more and is not taken.
    void Add(const FindingView& finding) override;
    void Clear() override;

    // Findings of file `file` checked elsewhere (quietly, without a listing).
    void SetFileFindings(int file, const std::vector<Finding>& findings);
    // Whether the file has been checked in this run.
    bool Checked(int file) const;

    // Every finding of the run, file by file in the listing's order.
    std::vector<RunFinding> All() const;
    // The findings of file `file`, as the listing keeps them.
    std::vector<Finding> OfFile(int file) const;
    int FileCount() const { return static_cast<int>(files_.size()); }

  private:
    struct FileFindings {
        bool checked = false;
        std::vector<RunFinding> findings;
    };
    FileFindings* Current();

    const Listing& listing_;
    std::vector<FileFindings> files_;
    int file_ = 0;
};

}  // namespace kiran::gui
