/*
 * Keeps the findings of a run file by file and hands them out for one file or for the whole run.
 * Files are numbered from 1, so file n sits at index n - 1 of files_. Add and Clear work on the
 * file named by file_, while SetFileFindings fills a file by number and leaves file_ alone.
 */
#include "gui/run_findings.h"

#include "listing/listing.h"

namespace kiran::gui {

// Leaves file_ at 0, which names no file, so Add and Clear do nothing until it is in range.
void RunFindings::Reset(int fileCount) {
    files_.assign(static_cast<std::size_t>(std::max(0, fileCount)), FileFindings{});
    file_ = 0;
}

RunFindings::FileFindings* RunFindings::Current() {
    if (file_ < 1 || file_ > FileCount()) return nullptr;
    return &files_[static_cast<std::size_t>(file_ - 1)];
}

void RunFindings::Add(const FindingView& view) {
    FileFindings* file = Current();
    if (file == nullptr || listing_.Printing()) return;
    file->checked = true;
    // Written just after its line ended: the row above the screen position.
    const int row = std::max(0, static_cast<int>(listing_.CurrentY() / kRowHeight) - 1);
    // At a CurrentY() of 5 * kRowHeight the row is 4; at 0 it stays 0.
    file->findings.push_back(
        RunFinding{file_,
                   Finding{std::string(view.task), std::string(view.code), view.position,
                           std::string(view.kind), std::string(view.message), view.counted},
                   row});
}

void RunFindings::Clear() {
    if (listing_.Printing()) return;
    if (FileFindings* file = Current()) {
        file->findings.clear();
        // Tells a file checked without findings from one not checked yet.
        file->checked = true;
    }
}

void RunFindings::SetFileFindings(int file, const std::vector<Finding>& findings) {
    if (file < 1 || file > FileCount()) return;
    FileFindings& into = files_[static_cast<std::size_t>(file - 1)];
    into.checked = true;
    into.findings.clear();
    // Row -1 marks a finding without a listing row; Add's rows start at 0.
    for (const Finding& finding : findings) into.findings.push_back(RunFinding{file, finding, -1});
}

bool RunFindings::Checked(int file) const {
    return file >= 1 && file <= FileCount() && files_[static_cast<std::size_t>(file - 1)].checked;
}

std::vector<RunFinding> RunFindings::All() const {
    std::vector<RunFinding> all;
    for (const FileFindings& file : files_)
        all.insert(all.end(), file.findings.begin(), file.findings.end());
    return all;
}

// An unknown number gives the same empty list as a file without findings.
std::vector<Finding> RunFindings::OfFile(int file) const {
    std::vector<Finding> findings;
    if (file < 1 || file > FileCount()) return findings;
    for (const RunFinding& found : files_[static_cast<std::size_t>(file - 1)].findings)
        findings.push_back(found.finding);
    return findings;
}

}  // namespace kiran::gui
