// The drawing surface every listing target implements: screen widget,
// printer, text, SVG and the recording canvas of the tests.
//
// Coordinates are listing units: a half-width character cell is 100 wide
// and a text row 200 high, so a text run of n bytes is n * 100 wide.
#pragma once

#include <cstdint>
#include <string_view>

namespace kiran {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

namespace colors {
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kMessage{0x8B, 0x30, 0x87};
inline constexpr Rgb kLabel{0x28, 0x6A, 0x34};
inline constexpr Rgb kRed{0xFF, 0, 0};
inline constexpr Rgb kBlue{0, 0, 0xFF};
inline constexpr Rgb kOrange{0xFF, 0x80, 0};
inline constexpr Rgb kMagenta{0xFF, 0, 0xFF};
inline constexpr Rgb kFormatTitle{0x80, 0, 0x08};
inline constexpr Rgb kDarkRed{0x80, 0, 0};
inline constexpr Rgb kPurple{0x80, 0, 0x80};
}  // namespace colors

inline constexpr std::int32_t kCellWidth = 100;
inline constexpr std::int32_t kRowHeight = 200;

enum class LineStyle { kSolid, kDotted };

class ListingCanvas {
  public:
    virtual ~ListingCanvas() = default;
    // Erases everything drawn.
    virtual void Clear() = 0;
    // A run of Windows-31J text whose top-left corner is at (x, y). An empty
    // run marks an empty line written on purpose; drawing targets ignore it.
    virtual void DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) = 0;
    virtual void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          Rgb color, LineStyle style) = 0;
    // Shows what was drawn so far (the screen repaints; other targets ignore it).
    virtual void Refresh() {}
    // Nothing more will be drawn above `y`: a streaming target may hand on and
    // forget the rows there. Targets that keep the whole listing ignore it.
    virtual void RowsFinal(std::int32_t /*y*/) {}
};

// A print job. Coordinates run on down the pages: page n (0-based) holds
// y from n * PageHeight() to (n + 1) * PageHeight(), relative to the top of
// the printable area. The listing moves a line that would cross a page's
// bottom to the top of the next page; the canvas keeps its pages until the
// job ends, so a drawing may go back to an earlier page (the claims diagram).
class PrinterCanvas : public ListingCanvas {
  public:
    // Height of the printable area in listing units.
    virtual std::int32_t PageHeight() const = 0;
    // Finishes the job (the pages go to the printer).
    virtual void EndJob() = 0;
    // Throws away what the job printed so far; later output starts a new job.
    virtual void CancelJob() = 0;
};

}  // namespace kiran
