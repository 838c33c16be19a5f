#include "listing/html_report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "listing/cell_canvas.h"
#include "listing/json_text.h"
#include "listing/svg_canvas.h"
#include "listing/text_canvas.h"
#include "listing/visible_controls.h"

namespace kiran::listing {
namespace {

// What a byte starts in text put into a page. Most characters of a listing
// are Japanese: three bytes whose lead allows every continuation byte (E1..EC,
// EE, EF); those, two-byte characters and plain ASCII are told at once.
enum class HtmlByte : std::uint8_t { kLookCloser, kPlain, kOfTwo, kOfThree, kReplaced };

constexpr std::array<HtmlByte, 256> MakeHtmlBytes() {
    std::array<HtmlByte, 256> bytes{};
    for (int byte = 0; byte < 0x80; ++byte) {
        bytes[byte] = IsShownControl(static_cast<unsigned char>(byte)) ? HtmlByte::kReplaced
                                                                       : HtmlByte::kPlain;
    }
    for (const char special : {'&', '<', '>', '"'}) bytes[special] = HtmlByte::kReplaced;
    for (int byte = 0xC2; byte <= 0xDF; ++byte) bytes[byte] = HtmlByte::kOfTwo;
    for (int byte = 0xE1; byte <= 0xEF; ++byte) bytes[byte] = HtmlByte::kOfThree;
    // Its second byte has a narrower range (no surrogates).
    bytes[0xED] = HtmlByte::kLookCloser;
    return bytes;
}

constexpr std::array<HtmlByte, 256> kHtmlBytes = MakeHtmlBytes();

std::string_view HtmlReplacement(unsigned char byte) {
    switch (byte) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        default:
            return ControlPicture(byte);
    }
}

bool Continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The end of the run from byte `at` on that stands in a page as it is; the
// byte there needs an escape, a picture or a replacement.
std::size_t HtmlPlainRunEnd(std::string_view text, std::size_t at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    while (at < size) {
        switch (kHtmlBytes[bytes[at]]) {
            case HtmlByte::kPlain:
                ++at;
                continue;
            case HtmlByte::kOfTwo:
                if (at + 1 < size && Continues(bytes[at + 1])) {
                    at += 2;
                    continue;
                }
                return at;
            case HtmlByte::kOfThree:
                if (at + 2 < size && Continues(bytes[at + 1]) && Continues(bytes[at + 2])) {
                    at += 3;
                    continue;
                }
                return at;
            case HtmlByte::kReplaced:
                return at;
            case HtmlByte::kLookCloser: {
                const std::size_t length = Utf8SequenceLength(text, at);
                if (length == 0) return at;
                at += length;
                continue;
            }
        }
    }
    return at;
}

// Appends the text with the characters HTML gives a meaning escaped, shown
// controls as their pictures and bytes that are not UTF-8 as U+FFFD. Text
// that needs none of it is appended run by run.
void AppendEscapedHtml(std::string_view text, std::string& out) {
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = HtmlPlainRunEnd(text, at);
        out.append(text.data() + at, end - at);
        if (end == text.size()) return;
        const auto byte = static_cast<unsigned char>(text[end]);
        // A byte HtmlPlainRunEnd stops at is either replaced or not well-formed UTF-8.
        out += kHtmlBytes[byte] == HtmlByte::kReplaced ? HtmlReplacement(byte)
                                                       : std::string_view("\xEF\xBF\xBD");
        at = end + 1;
    }
}

std::string EscapeHtml(std::string_view text) {
    std::string out;
    AppendEscapedHtml(text, out);
    return out;
}

// "38;2;R;G;B" with each part 0 to 255, as the text canvas writes a colour.
bool ReadRgb(std::string_view code, int rgb[3]) {
    if (code.substr(0, 5) != "38;2;") return false;
    code.remove_prefix(5);
    for (int part = 0; part < 3; ++part) {
        int value = 0;
        std::size_t digits = 0;
        while (digits < code.size() && digits < 3 && code[digits] >= '0' && code[digits] <= '9') {
            value = value * 10 + (code[digits] - '0');
            ++digits;
        }
        if (digits == 0 || value > 255) return false;
        code.remove_prefix(digits);
        if (part < 2) {
            if (code.empty() || code[0] != ';') return false;
            code.remove_prefix(1);
        }
        rgb[part] = value;
    }
    return code.empty();
}

void AppendColorSpan(const int rgb[3], std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Put together first and appended at once: a row has a span per colour run.
    char span[] = "<span style=\"color:#RRGGBB\">";
    char* digits = span + 20;
    for (int part = 0; part < 3; ++part) {
        *digits++ = kHex[rgb[part] >> 4];
        *digits++ = kHex[rgb[part] & 0x0F];
    }
    out.append(span, sizeof span - 1);
}

// "\x1b[38;2;R;G;Bm" starts a coloured run, "\x1b[0m" ends it.
void AppendAnsiAsHtml(std::string_view text, std::string& out) {
    bool open = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t escape = text.find('\x1b', at);
        AppendEscapedHtml(text.substr(at, escape == std::string_view::npos ? escape : escape - at),
                          out);
        if (escape == std::string_view::npos) break;
        const std::size_t end = text.find('m', escape);
        if (end == std::string_view::npos) break;
        const std::string_view code = text.substr(escape + 2, end - escape - 2);
        if (open) out += "</span>";
        open = false;
        int rgb[3] = {0, 0, 0};
        if (ReadRgb(code, rgb)) {
            AppendColorSpan(rgb, out);
            open = true;
        } else if (code.substr(0, 5) == "38;2;" &&
                   std::sscanf(std::string(code).c_str(), "38;2;%d;%d;%d", &rgb[0], &rgb[1],
                               &rgb[2]) == 3) {
            // Any other form the scan reads (not one the canvas writes).
            char style[48];
            std::snprintf(style, sizeof style, "<span style=\"color:#%02X%02X%02X\">", rgb[0],
                          rgb[1], rgb[2]);
            out += style;
            open = true;
        }
        at = end + 1;
    }
    if (open) out += "</span>";
}

std::string AnsiToHtml(std::string_view text) {
    std::string out;
    AppendAnsiAsHtml(text, out);
    return out;
}

}  // namespace

void SplitAroundDiagram(const RecordingCanvas& picture, FileReport& report) {
    TextCanvas above;
    TextCanvas below;
    std::int32_t top = std::numeric_limits<std::int32_t>::max();
    // Without lines both bounds keep this largest value, and the texts count as lying above.
    std::int32_t bottom = std::numeric_limits<std::int32_t>::max();
    if (!picture.lines.empty()) {
        // Has to start low once there are lines, or the largest value would win every max below.
        bottom = std::numeric_limits<std::int32_t>::min();
        for (const auto& line : picture.lines) {
            top = std::min({top, line.y1, line.y2});
            bottom = std::max({bottom, line.y1, line.y2});
        }
        // The claim numbers sit up to two rows above the lines they join.
        top -= 2 * kRowHeight;
    }
    SvgCanvas diagram;
    for (const auto& text : picture.texts) {
        if (text.y < top) {
            above.DrawText(text.x, text.y, text.sjis, text.color);
        } else if (text.y > bottom) {
            below.DrawText(text.x, text.y, text.sjis, text.color);
        } else {
            // Texts and lines are moved up by the same amount, so the band begins at y 0 of the
            // SVG. With lines from y 400 to 600 and rows 20 high, top is 360 and a text at 380
            // lands at 20.
            diagram.DrawText(text.x, text.y - top, text.sjis, text.color);
        }
    }
    report.coloredListing = above.Render(true);
    report.coloredAfterDiagram = below.Render(true);
    report.diagramSvg.clear();
    // The empty diagramSvg is what tells RenderHtml to leave out the figure.
    if (picture.lines.empty()) return;
    for (const auto& line : picture.lines) {
        diagram.DrawLine(line.x1, line.y1 - top, line.x2, line.y2 - top, line.color, line.style);
    }
    const std::string svg = diagram.Render();
    // Inline in HTML the XML declaration has no place.
    const std::size_t start = svg.find("<svg");
    report.diagramSvg = start == std::string::npos ? svg : svg.substr(start);
}

std::string HtmlPageHead() {
    return "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<title>Kiran</title>\n<style>\n"
           "body{font-family:\"IPAGothic\",\"MS Gothic\",monospace;margin:1em;color:#000;"
           "background:#fff}\n"
           "div.listing{border:1px solid #ccc;padding:.5em}\n"
           "div.listing pre{font-family:inherit;line-height:1.3;margin:0}\n"
           "figure.diagram{margin:.3em 0}\n"
           "section{margin-bottom:2em}\n.error{color:#FF0000}\n"
           "</style>\n</head>\n<body>\n";
}

void CodeCounts::Add(std::string_view code) {
    if (code.empty()) return;
    auto found = std::find_if(counts_.begin(), counts_.end(),
                              [&](const auto& count) { return count.first == code; });
    if (found == counts_.end()) {
        counts_.emplace_back(code, 1);
    } else {
        ++found->second;
    }
}

std::string CodeCounts::Html() const {
    if (counts_.empty()) return "";
    std::string out = "<ul class=\"codes\">\n";
    for (const auto& [code, count] : counts_) {
        out += "<li><code>" + EscapeHtml(code) + "</code> " + std::to_string(count) + "</li>\n";
    }
    return out + "</ul>\n";
}

std::string RenderHtml(const std::vector<FileReport>& reports) {
    std::string out = HtmlPageHead();
    for (const FileReport& report : reports) {
        out += "<section>\n<h2>" + EscapeHtml(report.path) + "</h2>\n";
        if (!report.error.empty()) {
            out += "<p class=\"error\">" + EscapeHtml(report.error) + "</p>\n";
        }
        out += "<p>findings: " + std::to_string(report.errorCount) + "</p>\n";
        CodeCounts codes;
        for (const Finding& finding : report.findings) codes.Add(finding.code);
        out += codes.Html();
        out += "<div class=\"listing\">\n<pre>" + AnsiToHtml(report.coloredListing) + "</pre>\n";
        if (!report.diagramSvg.empty()) {
            out += "<figure class=\"diagram\">\n" + report.diagramSvg + "</figure>\n";
        }
        if (!report.coloredAfterDiagram.empty()) {
            out += "<pre>" + AnsiToHtml(report.coloredAfterDiagram) + "</pre>\n";
        }
        out += "</div>\n";
        out += "</section>\n";
    }
    return out.append(kHtmlPageTail);
}

namespace {

constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::max();

// The span that starts a run of the colour.
std::string ColorSpan(Rgb color) {
    const int rgb[3] = {color.r, color.g, color.b};
    std::string span;
    AppendColorSpan(rgb, span);
    return span;
}

// Appends a row of cells in its HTML form: a span for each run of one
// colour (blanks join the run they stand in, so colours change only at
// visible text), as the text canvas's coloured terminal text reads.
void AppendCellsAsHtml(std::string_view bytes, std::string_view attributes,
                       const std::vector<std::string>& spans, SjisDecoder& decoder,
                       std::string& scratch, std::string& out) {
    bool open = false;
    std::uint8_t runColor = 0;
    std::size_t runStart = 0;
    const auto flush = [&](std::size_t runEnd) {
        if (runEnd == runStart) return;
        if (open) out += "</span>";
        out += runColor < spans.size() ? spans[runColor] : spans[0];
        open = true;
        // Decoded into the page at once; only text that needs an escape or a
        // control's picture goes through `scratch`.
        const std::size_t from = out.size();
        decoder.Append(bytes.substr(runStart, runEnd - runStart), out);
        if (HtmlPlainRunEnd(out, from) != out.size()) {
            scratch.assign(out, from);
            out.resize(from);
            AppendEscapedHtml(scratch, out);
        }
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto attribute = static_cast<std::uint8_t>(attributes[i]);
        if ((attribute & CellCanvas::kSecondHalf) == 0 && bytes[i] != ' ' &&
            (attribute & CellCanvas::kColorBits) != runColor) {
            flush(i);
            runStart = i;
            runColor = attribute & CellCanvas::kColorBits;
        }
    }
    flush(bytes.size());
    if (open) out += "</span>";
    out += '\n';
}

// The records on their way to the formatting thread: a kind (a part's row or
// colour), then for a row its size (four bytes), its bytes and attributes,
// for a colour its index and red, green and blue.
constexpr char kRowAbove = 'A';
constexpr char kRowBelow = 'B';
constexpr char kColorAbove = 'a';
constexpr char kColorBelow = 'b';

}  // namespace

HtmlListingCanvas::HtmlListingCanvas(std::size_t memoryBytes)
    : pendingTop_(kNone),
      top_(kNone),
      bottom_(std::numeric_limits<std::int32_t>::min()),
      above_([this](std::string_view bytes,
                    std::string_view attributes) { RecordRow(true, bytes, attributes); },
             [this](std::uint8_t index, Rgb color) { RecordColor(true, index, color); }),
      below_([this](std::string_view bytes,
                    std::string_view attributes) { RecordRow(false, bytes, attributes); },
             [this](std::uint8_t index, Rgb color) { RecordColor(false, index, color); }),
      aboveSpans_{ColorSpan(colors::kBlack)},
      belowSpans_{ColorSpan(colors::kBlack)},
      aboveHtml_(memoryBytes),
      belowHtml_(memoryBytes),
      rows_(kChunkBytes, [this](std::string_view chunk) { FormatRows(chunk); }) {}

void HtmlListingCanvas::RecordRow(bool above, std::string_view bytes, std::string_view attributes) {
    const auto size = static_cast<std::uint32_t>(bytes.size());
    char* at = rows_.Room(1 + sizeof size + 2 * bytes.size());
    at[0] = above ? kRowAbove : kRowBelow;
    std::memcpy(at + 1, &size, sizeof size);
    std::memcpy(at + 1 + sizeof size, bytes.data(), bytes.size());
    std::memcpy(at + 1 + sizeof size + bytes.size(), attributes.data(), attributes.size());
    rows_.HandOverWhenFull();
}

void HtmlListingCanvas::RecordColor(bool above, std::uint8_t index, Rgb color) {
    char* at = rows_.Room(5);
    at[0] = above ? kColorAbove : kColorBelow;
    at[1] = static_cast<char>(index);
    at[2] = static_cast<char>(color.r);
    at[3] = static_cast<char>(color.g);
    at[4] = static_cast<char>(color.b);
}

void HtmlListingCanvas::FormatRows(std::string_view chunk) {
    for (std::size_t at = 0; at < chunk.size();) {
        const char kind = chunk[at];
        if (kind == kColorAbove || kind == kColorBelow) {
            std::vector<std::string>& spans = kind == kColorAbove ? aboveSpans_ : belowSpans_;
            const auto index = static_cast<std::uint8_t>(chunk[at + 1]);
            if (spans.size() <= index) spans.resize(index + 1, spans[0]);
            spans[index] = ColorSpan(Rgb{static_cast<std::uint8_t>(chunk[at + 2]),
                                         static_cast<std::uint8_t>(chunk[at + 3]),
                                         static_cast<std::uint8_t>(chunk[at + 4])});
            at += 5;
            continue;
        }
        std::uint32_t size = 0;
        std::memcpy(&size, chunk.data() + at + 1, sizeof size);
        const std::string_view bytes = chunk.substr(at + 1 + sizeof size, size);
        const std::string_view attributes = chunk.substr(at + 1 + sizeof size + size, size);
        at += 1 + sizeof size + 2 * std::size_t{size};
        const bool above = kind == kRowAbove;
        (above ? aboveHtml_ : belowHtml_).Append([&](std::string& out) {
            AppendCellsAsHtml(bytes, attributes, above ? aboveSpans_ : belowSpans_, decoder_,
                              scratch_, out);
        });
    }
}

void HtmlListingCanvas::Clear() {
    pending_.clear();
    pendingBytes_.clear();
    pendingTop_ = kNone;
    lines_.clear();
    top_ = kNone;
    bottom_ = std::numeric_limits<std::int32_t>::min();
    diagram_.clear();
    drawn_ = 0;
    above_.Clear();
    below_.Clear();
    rows_.Discard();
    aboveHtml_.Clear();
    belowHtml_.Clear();
    // The colours keep their indices: those the discarded records gave are given again.
    for (std::size_t i = 1; i < above_.Palette().size(); ++i) {
        RecordColor(true, static_cast<std::uint8_t>(i), above_.Palette()[i]);
    }
    for (std::size_t i = 1; i < below_.Palette().size(); ++i) {
        RecordColor(false, static_cast<std::uint8_t>(i), below_.Palette()[i]);
    }
}

void HtmlListingCanvas::DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText,
                                 Rgb color) {
    // As in a drawing: an empty run adds no row (the listing starts and ends at text).
    if (sjisText.empty()) return;
    pending_.push_back(Pending{x, y, color, static_cast<std::uint32_t>(pendingBytes_.size()),
                               static_cast<std::uint32_t>(sjisText.size()), drawn_++});
    pendingBytes_.append(sjisText);
    pendingTop_ = std::min(pendingTop_, y);
}

void HtmlListingCanvas::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                 Rgb color, LineStyle style) {
    lines_.push_back(RecordingCanvas::Line{x1, y1, x2, y2, color, style});
    // The claim numbers sit up to two rows above the lines they join.
    top_ = std::min({top_, y1 - 2 * kRowHeight, y2 - 2 * kRowHeight});
    bottom_ = std::max({bottom_, y1, y2});
}

void HtmlListingCanvas::Route(std::int32_t limit) {
    if (pendingTop_ >= limit) return;
    // The texts kept move to the front, in their order; a kept text's bytes
    // never land on those of a text not yet looked at.
    std::size_t kept = 0;
    std::size_t keptBytes = 0;
    std::int32_t keptTop = kNone;
    char* bytes = pendingBytes_.data();
    for (Pending& text : pending_) {
        const std::string_view sjis(bytes + text.offset, text.size);
        if (text.y >= limit) {
            keptTop = std::min(keptTop, text.y);
            std::memmove(bytes + keptBytes, sjis.data(), sjis.size());
            text.offset = static_cast<std::uint32_t>(keptBytes);
            keptBytes += sjis.size();
            pending_[kept++] = text;
        } else if (!HasDiagram() || text.y < top_) {
            above_.DrawText(text.x, text.y, sjis, text.color);
        } else if (text.y > bottom_) {
            below_.DrawText(text.x, text.y, sjis, text.color);
        } else {
            diagram_.push_back(Text{{text.x, text.y, std::string(sjis), text.color}, text.drawn});
        }
    }
    pending_.resize(kept);
    pendingBytes_.resize(keptBytes);
    pendingTop_ = keptTop;
}

void HtmlListingCanvas::RowsFinal(std::int32_t y) {
    // The diagram's top lies up to two rows above its lines, which come after
    // the rows of its heading: those wait until the lines are known.
    const std::int32_t limit = y - 2 * kRowHeight;
    Route(limit);
    above_.RowsFinal(limit);
    below_.RowsFinal(limit);
}

bool HtmlListingCanvas::WriteSection(std::ostream& out, int outFd, const std::string& path,
                                     const std::string& error, int errorCount,
                                     const std::string& codes, bool listed) {
    out << "<section>\n<h2>" << EscapeHtml(path) << "</h2>\n";
    if (!error.empty()) out << "<p class=\"error\">" << EscapeHtml(error) << "</p>\n";
    out << "<p>findings: " << errorCount << "</p>\n" << codes << "<div class=\"listing\">\n<pre>";
    if (!listed) {
        out << "</pre>\n</div>\n</section>\n";
        return true;
    }
    Route(kNone);
    above_.FinishStream();
    below_.FinishStream();
    rows_.Finish();
    bool ok = aboveHtml_.CopyTo(out, outFd);
    out << "</pre>\n";
    if (HasDiagram()) {
        // Its texts in the order they were drawn, which routing by rows does not keep.
        std::stable_sort(diagram_.begin(), diagram_.end(),
                         [](const Text& a, const Text& b) { return a.drawn < b.drawn; });
        SvgCanvas svg;
        for (const Text& pending : diagram_) {
            const RecordingCanvas::Text& text = pending.text;
            svg.DrawText(text.x, text.y - top_, text.sjis, text.color);
        }
        for (const auto& line : lines_) {
            svg.DrawLine(line.x1, line.y1 - top_, line.x2, line.y2 - top_, line.color, line.style);
        }
        const std::string picture = svg.Render();
        // Inline in HTML the XML declaration has no place.
        const std::size_t start = picture.find("<svg");
        out << "<figure class=\"diagram\">\n"
            << (start == std::string::npos ? std::string_view(picture)
                                           : std::string_view(picture).substr(start))
            << "</figure>\n";
    }
    if (!belowHtml_.Empty()) {
        out << "<pre>";
        ok = belowHtml_.CopyTo(out, outFd) && ok;
        out << "</pre>\n";
    }
    out << "</div>\n</section>\n";
    return ok;
}

}  // namespace kiran::listing
