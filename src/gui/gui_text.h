// Conversions between the core's Windows-31J text and Qt strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "common/unicode.h"

namespace kiran::gui {

inline QString FromSj(std::string_view sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }
inline std::string ToSj(const QString& text) { return Utf8ToSjis(text.toStdString()); }

// Paths and file names are kept in the platform's encoding (UTF-8).
inline QString FromNative(const std::string& utf8) { return QString::fromStdString(utf8); }
inline std::string ToNative(const QString& text) { return text.toStdString(); }

}  // namespace kiran::gui
