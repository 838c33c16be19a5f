// Windows that fit a small screen: 1280×720 at 200 % scaling leaves 640×360
// logical pixels. A window asks for its full size where there is room; on a
// smaller screen its contents scroll instead of running off the screen.
#pragma once

#include <QSize>

class QScrollArea;
class QWidget;

namespace kiran::gui {

// The smallest screen every window must fit, in logical pixels, with room for
// the window frame and a task bar.
inline constexpr QSize kSmallestScreen{640, 360};
inline constexpr QSize kSmallestWindow{640, 320};

// A frameless scroll area around `content` that asks for the content's whole
// size but can be made as small as a window on the smallest screen needs.
QScrollArea* ScrollableArea(QWidget* content, QWidget* parent = nullptr);

// Moves the window's layout with all its controls into a ScrollableArea.
void MakeContentsScrollable(QWidget& window);

// Every time the window is shown it is made to fit the screen it is on.
void KeepOnScreen(QWidget& window);

}  // namespace kiran::gui
