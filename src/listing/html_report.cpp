#include "listing/html_report.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "listing/json_text.h"
#include "listing/svg_canvas.h"
#include "listing/text_canvas.h"
#include "listing/visible_controls.h"

namespace kiran::listing {
namespace {

std::string EscapeHtml(std::string_view text) {
    std::string out;
    for (const char c : ValidUtf8(text)) {
        switch (c) {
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
            default:
                if (IsShownControl(static_cast<unsigned char>(c))) {
                    out += ControlPicture(static_cast<unsigned char>(c));
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// "\x1b[38;2;R;G;Bm" starts a coloured run, "\x1b[0m" ends it.
std::string AnsiToHtml(std::string_view text) {
    std::string out;
    bool open = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t escape = text.find('\x1b', at);
        out += EscapeHtml(text.substr(at, escape == std::string_view::npos ? escape : escape - at));
        if (escape == std::string_view::npos) break;
        const std::size_t end = text.find('m', escape);
        if (end == std::string_view::npos) break;
        const std::string_view code = text.substr(escape + 2, end - escape - 2);
        if (open) out += "</span>";
        open = false;
        int r = 0, g = 0, b = 0;
        if (std::sscanf(std::string(code).c_str(), "38;2;%d;%d;%d", &r, &g, &b) == 3) {
            char style[48];
            std::snprintf(style, sizeof style, "<span style=\"color:#%02X%02X%02X\">", r, g, b);
            out += style;
            open = true;
        }
        at = end + 1;
    }
    if (open) out += "</span>";
    return out;
}

// How often each code occurs in the file's findings, in the order of first use.
std::string CodeList(const std::vector<Finding>& findings) {
    std::vector<std::pair<std::string, int>> counts;
    for (const Finding& finding : findings) {
        if (finding.code.empty()) continue;
        auto found = std::find_if(counts.begin(), counts.end(),
                                  [&](const auto& count) { return count.first == finding.code; });
        if (found == counts.end()) {
            counts.emplace_back(finding.code, 1);
        } else {
            ++found->second;
        }
    }
    if (counts.empty()) return "";
    std::string out = "<ul class=\"codes\">\n";
    for (const auto& [code, count] : counts) {
        out += "<li><code>" + EscapeHtml(code) + "</code> " + std::to_string(count) + "</li>\n";
    }
    return out + "</ul>\n";
}

}  // namespace

void SplitAroundDiagram(const RecordingCanvas& picture, FileReport& report) {
    TextCanvas above;
    TextCanvas below;
    std::int32_t top = std::numeric_limits<std::int32_t>::max();
    std::int32_t bottom = std::numeric_limits<std::int32_t>::max();
    if (!picture.lines.empty()) {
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
            diagram.DrawText(text.x, text.y - top, text.sjis, text.color);
        }
    }
    report.coloredListing = above.Render(true);
    report.coloredAfterDiagram = below.Render(true);
    report.diagramSvg.clear();
    if (picture.lines.empty()) return;
    for (const auto& line : picture.lines) {
        diagram.DrawLine(line.x1, line.y1 - top, line.x2, line.y2 - top, line.color, line.style);
    }
    const std::string svg = diagram.Render();
    // Inline in HTML the XML declaration has no place.
    const std::size_t start = svg.find("<svg");
    report.diagramSvg = start == std::string::npos ? svg : svg.substr(start);
}

std::string RenderHtml(const std::vector<FileReport>& reports) {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Kiran</title>\n<style>\n"
        "body{font-family:\"IPAGothic\",\"MS Gothic\",monospace;margin:1em;color:#000;"
        "background:#fff}\n"
        "div.listing{border:1px solid #ccc;padding:.5em}\n"
        "div.listing pre{font-family:inherit;line-height:1.3;margin:0}\n"
        "figure.diagram{margin:.3em 0}\n"
        "section{margin-bottom:2em}\n.error{color:#FF0000}\n"
        "</style>\n</head>\n<body>\n";
    for (const FileReport& report : reports) {
        out += "<section>\n<h2>" + EscapeHtml(report.path) + "</h2>\n";
        if (!report.error.empty()) {
            out += "<p class=\"error\">" + EscapeHtml(report.error) + "</p>\n";
        }
        out += "<p>findings: " + std::to_string(report.errorCount) + "</p>\n";
        out += CodeList(report.findings);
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
    return out + "</body>\n</html>\n";
}

}  // namespace kiran::listing
