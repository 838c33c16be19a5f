#include "listing/cell_row.h"

#include "common/sjis_text.h"

namespace kiran {
namespace {

constexpr char kBlank = ' ';

}  // namespace

std::size_t CellRow::VisibleCells() const {
    std::size_t end = bytes.size();
    while (end > 0 && !SecondHalf(end - 1) && bytes[end - 1] == kBlank) --end;
    return end;
}

void CellRow::Draw(std::size_t column, std::string_view sjisText, std::uint8_t attribute) {
    const std::size_t size = sjisText.size();
    if (column >= bytes.size()) {
        // Text after the row's end (the usual case) overwrites nothing; every
        // byte is one cell, so the row grows by exactly the text's bytes.
        bytes.resize(column, kBlank);
        attributes.resize(column, '\0');
        bytes.append(sjisText);
        attributes.append(size, static_cast<char>(attribute));
        char* cells = attributes.data() + column;
        // A lead byte with a byte after it makes that byte a second half;
        // without a branch, as text mixes both kinds of character.
        for (std::size_t at = 0; at + 1 < size;) {
            const bool lead = sjis::IsLeadByte(static_cast<unsigned char>(sjisText[at]));
            cells[at + 1] = static_cast<char>(attribute | (lead ? kSecondHalf : 0));
            at += lead ? 2 : 1;
        }
        return;
    }
    // Every byte is one cell: the row is widened once, not a character at a time.
    if (bytes.size() < column + size) {
        bytes.resize(column + size, kBlank);
        attributes.resize(column + size, '\0');
    }
    const auto set = [this](std::size_t cell, char byte, std::uint8_t cellAttribute) {
        bytes[cell] = byte;
        attributes[cell] = static_cast<char>(cellAttribute);
    };
    sjis::CharCursor cursor(sjisText);
    while (!cursor.AtEnd()) {
        const sjis::CharRef ch = cursor.Next();
        const std::size_t width = ch.bytes.size();
        for (std::size_t i = 0; i < width; ++i) {
            const std::size_t at = column + i;
            if (SecondHalf(at) && at > 0) {
                set(at - 1, kBlank, 0);
            } else if (!SecondHalf(at) && at + 1 < bytes.size() && SecondHalf(at + 1)) {
                // `at` leads a wide character whose second half is overwritten.
                set(at + 1, kBlank, 0);
            }
        }
        set(column, ch.bytes[0], attribute);
        if (width == 2) set(column + 1, ch.bytes[1], attribute | kSecondHalf);
        column += width;
    }
}

std::uint8_t CellPalette::Find(Rgb color, bool& added) {
    const std::uint32_t key = Key(color);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) return static_cast<std::uint8_t>(i);
    }
    if (colors_.size() > CellRow::kColorBits) return CellRow::kColorBits;
    colors_.push_back(color);
    keys_.push_back(key);
    added = true;
    return static_cast<std::uint8_t>(colors_.size() - 1);
}

void CellRows::Clear() {
    rows_.clear();
    last_ = nullptr;
    first_ = 0;
    handedOn_ = false;
}

CellRow& CellRows::Find(std::int32_t row) {
    if (rows_.empty() && !handedOn_) {
        first_ = row;
        rows_.emplace_back();
    } else if (row < first_) {
        rows_.insert(rows_.begin(), static_cast<std::size_t>(first_ - row), CellRow());
        first_ = row;
    }
    const std::size_t index = static_cast<std::size_t>(row - first_);
    if (index >= rows_.size()) {
        rows_.resize(index + 1);
        rows_.back().swap(spare_);
    }
    return rows_[index];
}

}  // namespace kiran
