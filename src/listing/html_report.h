// The HTML form of a check run: one self-contained page for all files, the
// listing in its colours and the claims diagram as inline SVG.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "listing/cell_canvas.h"
#include "listing/chunk_hand_off.h"
#include "listing/json_report.h"
#include "listing/recording_canvas.h"
#include "listing/spill_buffer.h"
#include "listing/text_canvas.h"

namespace kiran::listing {

// Renders each report's coloredListing, diagramSvg and coloredAfterDiagram;
// needs no network access (no scripts, fonts or style sheets from elsewhere).
std::string RenderHtml(const std::vector<FileReport>& reports);

// Fills those three parts of `report` from the drawn listing: the rows above
// the claims diagram, the diagram (the rows that hold lines, with the claim
// numbers) as an SVG element to put inline, and the rows below it. Without a
// diagram the whole listing is the first part.
void SplitAroundDiagram(const RecordingCanvas& picture, FileReport& report);

// The page's head, before the first file's section, and its tail after the last.
std::string HtmlPageHead();
inline constexpr std::string_view kHtmlPageTail = "</body>\n</html>\n";

// How often each code occurs among a file's findings, in the order of first use.
class CodeCounts {
  public:
    void Add(std::string_view code);
    void Clear() { counts_.clear(); }
    // The list of the file's section; empty when no finding has a code.
    std::string Html() const;

  private:
    std::vector<std::pair<std::string, int>> counts_;
};

// A file's listing put in its HTML form as it is drawn, for a section written
// as soon as the file is done: the rows above and below the claims diagram
// (found as SplitAroundDiagram finds it) are spooled as they are final (in
// memory up to a bound, past it in a temporary file), the diagram alone is
// kept until the end. Memory stays flat whatever the listing's length; the
// section is the one RenderHtml writes for the same listing.
class HtmlListingCanvas : public ListingCanvas {
  public:
    static constexpr std::size_t kMemoryBytes = std::size_t{1} << 20;

    explicit HtmlListingCanvas(std::size_t memoryBytes = kMemoryBytes);

    void Clear() override;
    void DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) override;
    void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Rgb color,
                  LineStyle style) override;
    void RowsFinal(std::int32_t y) override;

    // Writes the file's section: `path`, `error` and `errorCount` head it;
    // with `listed` the listing follows (every row drawn so far), otherwise
    // an empty one. False when a spooled part failed to come back.
    bool WriteSection(std::ostream& out, int outFd, const std::string& path,
                      const std::string& error, int errorCount, const std::string& codes,
                      bool listed);

  private:
    struct Text {
        RecordingCanvas::Text text;
        std::uint64_t drawn;  // its place in the drawing order
    };
    static constexpr std::size_t kChunkBytes = std::size_t{256} << 10;

    // Records a part's row, or its colour, for the formatting thread.
    void RecordRow(bool above, std::string_view bytes, std::string_view attributes);
    void RecordColor(bool above, std::uint8_t index, Rgb color);
    // Puts recorded rows in their HTML form, each in its part's spool.
    void FormatRows(std::string_view chunk);
    // Hands the texts above `limit` to the part they belong to.
    void Route(std::int32_t limit);
    bool HasDiagram() const { return !lines_.empty(); }

    // Drawn, their rows not final yet: each text's bytes in one buffer, so a
    // text costs no allocation of its own.
    struct Pending {
        std::int32_t x;
        std::int32_t y;
        Rgb color;
        std::uint32_t offset;  // into pendingBytes_
        std::uint32_t size;
        std::uint64_t drawn;
    };
    std::vector<Pending> pending_;
    std::string pendingBytes_;
    std::int32_t pendingTop_;  // the smallest y among them
    std::vector<RecordingCanvas::Line> lines_;
    std::int32_t top_;     // the diagram's first y: two rows above its highest line
    std::int32_t bottom_;  // its lowest line
    std::vector<Text> diagram_;
    std::uint64_t drawn_ = 0;
    CellCanvas above_;
    CellCanvas below_;
    // The formatting thread's: each part's colours, as recorded, by their spans.
    std::vector<std::string> aboveSpans_;
    std::vector<std::string> belowSpans_;
    SjisDecoder decoder_;
    std::string scratch_;
    SpillBuffer aboveHtml_;
    SpillBuffer belowHtml_;
    // The rows' cells on their way to their HTML form on a thread of their
    // own; declared after what that thread writes to, so it ends first.
    ChunkHandOff rows_;
};

}  // namespace kiran::listing
