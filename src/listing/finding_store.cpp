/*
 * Keeps findings compactly: the bytes of kind and message go one after another into text_, while a
 * small record holds their offset and sizes, the position, the task's index and the counted flag.
 * At cuts the strings out again as copies.
 */
#include "listing/finding_store.h"

namespace kiran {

// The index is one byte, so it tells at most 256 tasks apart.
std::uint8_t FindingStore::TaskIndex(std::string_view task) {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i] == task) return static_cast<std::uint8_t>(i);
    }
    tasks_.emplace_back(task);
    return static_cast<std::uint8_t>(tasks_.size() - 1);
}

void FindingStore::Add(const FindingView& finding) {
    // The offset must be taken before the appends: with 10 bytes stored, a kind of 1 lies at 10
    // and its message at 11.
    const Record record{static_cast<std::uint32_t>(text_.size()),
                        static_cast<std::uint32_t>(finding.kind.size()),
                        static_cast<std::uint32_t>(finding.message.size()),
                        finding.position,
                        TaskIndex(finding.task),
                        finding.counted};
    text_.append(finding.kind);
    text_.append(finding.message);
    records_.push_back(record);
}

void FindingStore::Clear() {
    // tasks_ stays, so known tasks keep their indexes.
    text_.clear();
    records_.clear();
}

Finding FindingStore::At(std::size_t index) const {
    const Record& record = records_[index];
    const std::string_view text(text_);
    return Finding{
        tasks_[record.task], record.position,
        std::string(text.substr(record.kindOffset, record.kindSize)),
        std::string(text.substr(record.kindOffset + record.kindSize, record.messageSize)),
        record.counted};
}

std::vector<Finding> FindingStore::All() const {
    std::vector<Finding> all;
    all.reserve(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i) all.push_back(At(i));
    return all;
}

}  // namespace kiran
