// Minimal Word (.docx) packages for tests, written with libzip, and a way to
// read their parts back.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kiran::testing {

// Part name to bytes, in the order written.
using ZipParts = std::vector<std::pair<std::string, std::string>>;

// The parts of a small package around `bodyXml`, the content of w:body:
// content types, relationships, a heading style and an image.
ZipParts MinimalDocxParts(std::string_view bodyXml);
void WriteZip(const std::string& path, const ZipParts& parts);
// Every entry of a zip, by name.
std::map<std::string, std::string> ReadZipParts(const std::string& path);

// `text` escaped for XML.
std::string XmlText(std::string_view text);
// One paragraph of one run holding `text`.
std::string Paragraph(std::string_view text);

// The body of a document whose paragraphs are the lines of a text, made the
// ways Word makes them: 【書類名】 lines in a heading style, every paragraph
// number tag split over two runs, the digits of 【請求項ｎ】 and 【図ｎ】 tags as
// a field's result, the lines under 【符号の説明】 in a table, and the first
// pair of text lines as a paragraph holding a text box with the second.
std::string BodyFromLines(const std::vector<std::string>& utf8Lines);

// Writes the .docx of the lines (BodyFromLines) at `path`.
void WriteDocxFromLines(const std::string& path, const std::vector<std::string>& utf8Lines);

}  // namespace kiran::testing
