// Control characters of a document never reach a terminal or a report raw:
// an ESC or BEL in a received document could otherwise retitle or clear the
// user's terminal, or hide text in a report. Each is shown by its Unicode
// control picture (ESC as "␛", BEL as "␇", DEL as "␡"), one cell wide like
// the byte it stands for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kiran {

// True for the bytes shown as pictures: C0 controls other than tab, LF and CR, and DEL.
constexpr bool IsShownControl(unsigned char byte) {
    return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F;
}

// The UTF-8 control picture of a byte for which IsShownControl holds.
std::string_view ControlPicture(unsigned char byte);

// Replaces, in `text` from byte `from` on, every byte IsShownControl holds for
// by its picture. The bytes before `from` stay as they are.
void ShowControls(std::string& text, std::size_t from = 0);

}  // namespace kiran
