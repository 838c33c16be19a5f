/*
 * Keeps findings by appending their texts to one shared buffer and noting offset, sizes and name
 * indices in a record. At reverses this and returns copies, so a finding already handed out
 * outlives later calls to Add and Clear.
 */
#include "listing/finding_store.h"

namespace kiran {

// Tasks and codes are few: a finding keeps the index of its name.
std::uint16_t FindingStore::IndexOf(std::vector<std::string>& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<std::uint16_t>(i);
    }
    names.emplace_back(name);
    return static_cast<std::uint16_t>(names.size() - 1);
}

void FindingStore::Add(const FindingView& finding) {
    // The offset is the buffer's size before the kind is appended, so the record has to be built
    // first.
    const Record record{static_cast<std::uint32_t>(text_.size()),
                        static_cast<std::uint32_t>(finding.kind.size()),
                        static_cast<std::uint32_t>(finding.message.size()),
                        finding.position,
                        static_cast<std::uint8_t>(IndexOf(tasks_, finding.task)),
                        IndexOf(codes_, finding.code),
                        finding.counted};
    text_.append(finding.kind);
    text_.append(finding.message);
    records_.push_back(record);
}

// The task and code names stay, so findings added later reuse their indices.
void FindingStore::Clear() {
    text_.clear();
    records_.clear();
}

// The index isn't checked: it must be below Size().
Finding FindingStore::At(std::size_t index) const {
    const Record& record = records_[index];
    const std::string_view text(text_);
    return Finding{
        tasks_[record.task],
        codes_[record.code],
        record.position,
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
