// The one font family of every window and of the listing.
#pragma once

#include <QFont>

namespace kiran::gui {

// "ＭＳ ゴシック" when installed, else the first installed fixed-pitch Japanese
// substitute (IPAGothic, Noto Sans CJK JP).
QFont ProgramFont(double pointSize = 9.0, bool bold = false);

// The listing font: 10.8 pt bold.
QFont ListingFont();

}  // namespace kiran::gui
