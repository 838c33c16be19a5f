#include "listing/svg_canvas.h"

#include <algorithm>
#include <cstdio>

#include "common/unicode.h"
#include "listing/visible_controls.h"

namespace kiran {
namespace {

// Pixels per listing unit: a cell of 100 units is 8 px wide, a row 16 px high.
constexpr double kScale = 0.08;
constexpr double kFontPixels = 14.0;
constexpr double kBaselinePixels = 13.0;  // from the top of a row
constexpr const char* kFontStack =
    "'MS Gothic', 'IPAGothic', 'Noto Sans CJK JP', 'Noto Sans Mono CJK JP', monospace";

std::string Pixels(double units) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", units * kScale);
    std::string text(buffer);
    // Trailing zeros only make the file longer.
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string HexColor(Rgb color) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", color.r, color.g, color.b);
    return buffer;
}

// UTF-8 text made safe for XML character data and attribute values.
std::string EscapeXml(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char ch : utf8) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // Control characters are not allowed in XML 1.0: shown as in the text output.
                if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') {
                    out += IsShownControl(static_cast<unsigned char>(ch))
                               ? ControlPicture(static_cast<unsigned char>(ch))
                               : std::string_view("\xEF\xBF\xBD");
                } else {
                    out += ch;
                }
        }
    }
    return out;
}

// All runs converted in one go; LF cannot occur inside a Windows-31J
// character, so it separates them. A run that breaks the split (a stray LF or
// a broken lead byte before it) makes every run be converted on its own.
std::vector<std::string> ToUtf8Runs(const std::vector<RecordingCanvas::Text>& texts) {
    std::string joined;
    for (const auto& text : texts) {
        joined += text.sjis;
        joined += '\n';
    }
    const std::string utf8 = SjisToUtf8(joined);
    std::vector<std::string> runs;
    runs.reserve(texts.size());
    std::size_t from = 0;
    for (std::size_t at = utf8.find('\n'); at != std::string::npos; at = utf8.find('\n', from)) {
        runs.push_back(utf8.substr(from, at - from));
        from = at + 1;
    }
    if (runs.size() == texts.size() && from == utf8.size()) return runs;
    runs.clear();
    for (const auto& text : texts) runs.push_back(SjisToUtf8(text.sjis));
    return runs;
}

}  // namespace

std::string SvgCanvas::Render() const {
    std::int64_t width = kCellWidth;
    std::int64_t height = kRowHeight;
    for (const Text& text : texts) {
        width = std::max<std::int64_t>(
            width, text.x + static_cast<std::int64_t>(text.sjis.size()) * kCellWidth);
        height = std::max<std::int64_t>(height, text.y + kRowHeight);
    }
    for (const Line& line : lines) {
        width = std::max<std::int64_t>({width, line.x1, line.x2});
        height = std::max<std::int64_t>({height, line.y1, line.y2});
    }
    width += kCellWidth;
    height += kRowHeight / 2;

    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string w = Pixels(static_cast<double>(width));
    const std::string h = Pixels(static_cast<double>(height));
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out += "<g font-family=\"" + EscapeXml(kFontStack) + "\" font-size=\"" +
           Pixels(kFontPixels / kScale) + "\" style=\"white-space:pre\" xml:space=\"preserve\">\n";
    const std::vector<std::string> runs = ToUtf8Runs(texts);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Text& text = texts[i];
        if (text.sjis.find_first_not_of(' ') == std::string::npos) continue;
        const double length = static_cast<double>(text.sjis.size()) * kCellWidth;
        out += "<text x=\"" + Pixels(text.x) + "\" y=\"" +
               Pixels(text.y + kBaselinePixels / kScale) + "\" fill=\"" + HexColor(text.color) +
               "\" textLength=\"" + Pixels(length) + "\" lengthAdjust=\"spacingAndGlyphs\">" +
               EscapeXml(runs[i]) + "</text>\n";
    }
    out += "</g>\n";
    for (const Line& line : lines) {
        out += "<line x1=\"" + Pixels(line.x1) + "\" y1=\"" + Pixels(line.y1) + "\" x2=\"" +
               Pixels(line.x2) + "\" y2=\"" + Pixels(line.y2) + "\" stroke=\"" +
               HexColor(line.color) + "\" stroke-width=\"1\"";
        if (line.style == LineStyle::kDotted) out += " stroke-dasharray=\"2 2\"";
        out += "/>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace kiran
