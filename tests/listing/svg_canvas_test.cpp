/*
 * Checks the SVG text that SvgCanvas renders from draw calls. One test lets a whole claims
 * analysis draw its diagram of 30 claims onto the canvas, the other draws single texts and a line
 * with known coordinates. Both pass the result through WellFormed, a small scanner that needs no
 * XML library, and then search the text for exact fragments. Where xmllint or rsvg-convert is
 * installed, the diagram also goes through those programs.
 */
#include "listing/svg_canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "checks/claims/claims_test_run.h"
#include "checks/claims/claims_words.h"

namespace kiran {
namespace {

// A small well-formedness check: tags nest and close, attribute values are
// quoted, and every "&" starts a known entity.
bool WellFormed(const std::string& xml, std::string& why) {
    // Names of the elements still open, innermost last. For "<a><b/></a>", a is pushed and counted
    // as a root, b changes nothing because it closes itself inside a, and the closing tag pops a,
    // leaving no open element and one root.
    std::vector<std::string> open;
    int roots = 0;
    auto entityAt = [&](std::size_t at) {
        for (const char* entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
            if (xml.compare(at, std::char_traits<char>::length(entity), entity) == 0) return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < xml.size();) {
        // The comma operator stores the reason and then yields false, so each failing check
        // reports and returns in one statement.
        if (xml[i] == '&' && !entityAt(i)) return why = "bare & at " + std::to_string(i), false;
        if (xml[i] != '<') {
            ++i;
            continue;
        }
        if (xml.compare(i, 2, "<?") == 0) {
            const std::size_t end = xml.find("?>", i);
            if (end == std::string::npos) return why = "open declaration", false;
            i = end + 2;
            continue;
        }
        // Reading one past a final "<" is defined for std::string and gives a null character,
        // which ends up as a tag without a name.
        const bool closing = xml[i + 1] == '/';
        std::size_t j = i + (closing ? 2 : 1);
        const std::size_t nameStart = j;
        // A name consists of letters, digits and colons only, so "<!--" yields an empty name and
        // is refused: the scanner accepts no comments or doctype.
        while (j < xml.size() &&
               (std::isalnum(static_cast<unsigned char>(xml[j])) || xml[j] == ':'))
            ++j;
        const std::string name = xml.substr(nameStart, j - nameStart);
        if (name.empty()) return why = "tag without name at " + std::to_string(i), false;
        // Holds the quote character that opened the current attribute value, or 0 outside one. A
        // ">" within quotes therefore does not end the tag, and the other kind of quote is plain
        // text there.
        char quote = 0;
        for (; j < xml.size(); ++j) {
            if (quote != 0) {
                if (xml[j] == quote) quote = 0;
                if (xml[j] == '<') return why = "< in attribute of " + name, false;
            } else if (xml[j] == '"' || xml[j] == '\'') {
                quote = xml[j];
            } else if (xml[j] == '>') {
                break;
            }
        }
        if (j >= xml.size()) return why = "unclosed tag " + name, false;
        const bool selfClosing = xml[j - 1] == '/';
        if (closing) {
            if (open.empty() || open.back() != name)
                return why = "mismatched </" + name + ">", false;
            open.pop_back();
        } else if (!selfClosing) {
            // An element opened while nothing else is open is a root; a self-closing one is
            // counted the same way below.
            if (open.empty()) ++roots;
            open.push_back(name);
        } else if (open.empty()) {
            ++roots;
        }
        i = j + 1;
    }
    if (!open.empty()) return why = "unclosed " + open.back(), false;
    if (roots != 1) return why = "roots: " + std::to_string(roots), false;
    return true;
}

TEST(SvgCanvas, ThirtyClaimDiagramIsWellFormedAndHoldsEveryLabel) {
    SvgCanvas svg;
    testing::ClaimsRun run(&svg);
    // The three special characters must come out escaped in the diagram's heading.
    run.state.run.fileNames = {"a&b<c>.txt"};
    std::vector<std::string> bodies;
    // Each claim from 2 on refers to claim n / 2, so claim 7 refers to claim 3. That gives a tree
    // several levels deep in which references always point backwards.
    for (int n = 1; n <= 30; ++n) {
        bodies.push_back(n == 1 ? "骨を備えた傘。"
                                : "請求項" + std::to_string(n / 2) + "に記載の傘" +
                                      std::to_string(n) + "。");
    }
    // Replaces claim 30 by a method claim that refers to two claims for a product, which brings
    // out both the message on differing kinds and a second line.
    bodies[29] = "請求項１又は２に記載の傘を測定する方法。";
    run.Analyze(bodies);
    const std::string out = svg.Render();

    std::string why;
    EXPECT_TRUE(WellFormed(out, why)) << why;
    EXPECT_EQ(out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(out.find("IPAGothic"), std::string::npos);
    EXPECT_NE(out.find("請求項の従属関係 - [ a&amp;b&lt;c&gt;.txt ]"), std::string::npos);
    for (int c = 1; c <= 30; ++c) {
        // Including the surrounding tag ends makes the label match a whole text element, so a
        // label that is part of a longer one does not count.
        const std::string label = ">" + SjisToUtf8(Wchr(c)) + "</text>";
        EXPECT_NE(out.find(label), std::string::npos) << label;
    }
    EXPECT_NE(out.find("fill=\"#400000\""), std::string::npos);  // product labels
    EXPECT_NE(out.find(">請求項30は、発明の種類が異なる請求項１に従属しています</text>"),
              std::string::npos);
    // One line per reference of claims 2 to 30 (claim 30 has two).
    std::size_t lines = 0;
    for (std::size_t at = out.find("<line "); at != std::string::npos;
         at = out.find("<line ", at + 1))
        ++lines;
    // Claims 2 to 29 give 28 lines and claim 30 gives two more.
    EXPECT_EQ(lines, 30u);

    if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
        const std::string path = run.dir.File("diagram.svg");
        std::ofstream(path, std::ios::binary) << out;
        EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
    }
    // A renderer without scripts draws it, when one is installed.
    if (std::system("command -v rsvg-convert >/dev/null 2>&1") == 0) {
        const std::string path = run.dir.File("render.svg");
        const std::string png = run.dir.File("render.png");
        std::ofstream(path, std::ios::binary) << out;
        ASSERT_EQ(std::system(("rsvg-convert '" + path + "' -o '" + png + "'").c_str()), 0);
        // A PNG file begins with one non-ASCII byte followed by these three letters.
        EXPECT_EQ(testing::ReadBytes(png).substr(1, 3), "PNG");
    }
}

TEST(SvgCanvas, EscapesTextAndKeepsPositionsAndStyles) {
    SvgCanvas svg;
    // XML 1.0 does not allow the control character U+0001, so the canvas is expected to draw the
    // visible symbol U+2401 in its place, the bytes E2 90 81 below.
    svg.DrawText(300, 400, Sj("a<b>&\"c\"'d'") + "\x01", colors::kBlue);
    svg.DrawText(0, 0, "   ", colors::kBlack);  // blanks only: nothing to draw
    svg.DrawLine(0, 0, 1000, 2000, colors::kBlack, LineStyle::kDotted);
    const std::string out = svg.Render();
    std::string why;
    EXPECT_TRUE(WellFormed(out, why)) << why;
    // One canvas unit is 0.08 SVG units: x 300 becomes 24, and y 400 becomes 32 plus 13 down to
    // the baseline. The text has 12 half-width cells of 8 each, hence the length 96.
    EXPECT_NE(out.find("<text x=\"24\" y=\"45\" fill=\"#0000ff\" textLength=\"96\""),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(">a&lt;b&gt;&amp;&quot;c&quot;&apos;d&apos;\xE2\x90\x81</text>"),
              std::string::npos);
    EXPECT_EQ(out.find("<text x=\"0\""), std::string::npos);
    EXPECT_NE(out.find("<line x1=\"0\" y1=\"0\" x2=\"80\" y2=\"160\" stroke=\"#000000\""),
              std::string::npos);
    EXPECT_NE(out.find("stroke-dasharray"), std::string::npos);
}

}  // namespace
}  // namespace kiran
