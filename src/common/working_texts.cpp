/*
 * Every operation holds the shared list's mutex throughout, so a thread sees the list before or
 * after a change, not midway.
 */
#include "common/working_texts.h"

#include <algorithm>

namespace kiran {

void WorkingTexts::Add(const std::string& path) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    std::vector<std::string>& paths = shared_->paths;
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
}

std::vector<std::string> WorkingTexts::Paths() const {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    // The return value is copied before the lock is released.
    return shared_->paths;
}

void WorkingTexts::Replace(std::vector<std::string> kept) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->paths = std::move(kept);
}

}  // namespace kiran
