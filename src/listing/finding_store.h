// Where the findings of a listing go: a sink that takes each one as it is
// written (a report writer), or the compact store the screen and tests read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiran {

// One finding as written by ReportLine (or counted beside a plain listing line).
struct Finding {
    std::string task;       // the task that wrote it ("format", "numerals", ...)
    std::string code;       // its message's stable code ("numerals/unlisted")
    std::int32_t position;  // layout line (form line for "G"/"g"), 0 when none
    std::string kind;       // Windows-31J
    std::string message;    // Windows-31J
    bool counted;
};

// The kinds "G" and "g": the finding's position is a line of a form, not a layout line.
inline bool IsFormLineKind(std::string_view kind) { return kind == "G" || kind == "g"; }

// What the kind of a finding names beside its message: nothing (a position
// alone "**", a form line, a Y or N row, a remark "_"), a word ("**word"),
// or else a tag (the kind is the tag's name).
enum class KindNames { kNothing, kWord, kTag };
inline KindNames WhatKindNames(std::string_view kind) {
    if (kind.empty() || kind == "**" || kind == "Y" || kind == "N" || kind == "_" ||
        IsFormLineKind(kind)) {
        return KindNames::kNothing;
    }
    return kind.substr(0, 2) == "**" ? KindNames::kWord : KindNames::kTag;
}

// A finding while it is being written; the views live until the call returns.
struct FindingView {
    std::string_view task;
    std::string_view code;
    std::int32_t position;
    std::string_view kind;     // Windows-31J
    std::string_view message;  // Windows-31J
    bool counted;
};

class FindingSink {
  public:
    virtual ~FindingSink() = default;
    virtual void Add(const FindingView& finding) = 0;
    // The listing was erased: the findings so far are void.
    virtual void Clear() = 0;
};

// All findings in one byte buffer with a small record each, so a stored
// finding costs its text and about 20 bytes.
class FindingStore : public FindingSink {
  public:
    void Add(const FindingView& finding) override;
    void Clear() override;

    std::size_t Size() const { return records_.size(); }
    Finding At(std::size_t index) const;
    std::vector<Finding> All() const;

  private:
    struct Record {
        std::uint32_t kindOffset;  // into text_; the message follows the kind
        std::uint32_t kindSize;
        std::uint32_t messageSize;
        std::int32_t position;
        std::uint8_t task;   // into tasks_
        std::uint16_t code;  // into codes_
        bool counted;
    };
    static std::uint16_t IndexOf(std::vector<std::string>& names, std::string_view name);

    std::string text_;
    std::vector<Record> records_;
    std::vector<std::string> tasks_;
    std::vector<std::string> codes_;
};

}  // namespace kiran
