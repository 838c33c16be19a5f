#include "support/docx_files.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <vector>

namespace kiran::testing {
namespace {

constexpr std::string_view kNamespaces =
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape")"
    R"( xmlns:v="urn:schemas-microsoft-com:vml" mc:Ignorable="wps")";

std::string Run(std::string_view text, std::string_view properties = {}) {
    return "<w:r>" + std::string(properties) + "<w:t xml:space=\"preserve\">" + XmlText(text) +
           "</w:t></w:r>";
}

bool StartsWith(std::string_view text, std::string_view head) {
    return text.substr(0, head.size()) == head;
}

// The full-width digits at the end of `name`, as a byte count.
std::size_t TrailingWideDigits(std::string_view name) {
    std::size_t count = 0;
    while (name.size() >= count + 3) {
        const std::string_view ch = name.substr(name.size() - count - 3, 3);
        if (ch < "０" || ch > "９") break;
        count += 3;
    }
    return count;
}

// The runs of a line: a tag's name split or made a field, the rest plain.
std::string Runs(std::string_view line) {
    const std::size_t open = line.find("【");
    const std::size_t close = open == std::string_view::npos ? open : line.find("】", open);
    if (close == std::string_view::npos) return Run(line);
    const std::size_t nameStart = open + std::string_view("【").size();
    const std::string_view name = line.substr(nameStart, close - nameStart);
    const std::size_t digits = TrailingWideDigits(name);
    if (digits == 0 || name.empty()) return Run(line);
    if (digits == name.size()) {
        // A paragraph number over two runs, the second bold.
        const std::size_t cut = nameStart + digits / 2 / 3 * 3;
        return Run(line.substr(0, cut)) + Run(line.substr(cut), "<w:rPr><w:b/></w:rPr>");
    }
    const std::size_t fieldAt = close - digits;
    return Run(line.substr(0, fieldAt)) +
           R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r>)"
           R"(<w:r><w:instrText xml:space="preserve"> SEQ 番号 \* DBCHAR </w:instrText></w:r>)"
           R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r>)" +
           Run(line.substr(fieldAt, digits)) + R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)" +
           Run(line.substr(close));
}

std::string PlainParagraph(std::string_view line) {
    const std::string style =
        StartsWith(line, "【書類名】") ? R"(<w:pPr><w:pStyle w:val="Heading1"/></w:pPr>)" : "";
    return "<w:p>" + style + Runs(line) + "</w:p>";
}

std::string TextBoxParagraph(std::string_view host, std::string_view boxed) {
    const std::string inner = PlainParagraph(boxed);
    return "<w:p>" + Runs(host) +
           "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><wp:inline>"
           "<a:graphic><a:graphicData><wps:wsp><wps:txbx><w:txbxContent>" +
           inner +
           "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline>"
           "</w:drawing></mc:Choice><mc:Fallback><w:pict><v:shape><v:textbox><w:txbxContent>" +
           inner +
           "</w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback>"
           "</mc:AlternateContent></w:r></w:p>";
}

void AddEntry(zip_t* archive, const std::string& name, const std::string& bytes) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    ASSERT_NE(source, nullptr);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
}

}  // namespace

std::string XmlText(std::string_view text) {
    std::string out;
    for (const char c : text) {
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
            default:
                out += c;
        }
    }
    return out;
}

std::string Paragraph(std::string_view text) { return "<w:p>" + Run(text) + "</w:p>"; }

ZipParts MinimalDocxParts(std::string_view bodyXml) {
    const std::string header = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                               "\r\n";
    return {
        {"[Content_Types].xml",
         header +
             R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
             R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
             R"(<Default Extension="xml" ContentType="application/xml"/>)"
             R"(<Default Extension="png" ContentType="image/png"/>)"
             R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
             R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
             R"(</Types>)"},
        {"_rels/.rels",
         header +
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
             R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
             R"(</Relationships>)"},
        {"word/_rels/document.xml.rels",
         header +
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
             R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
             R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/image1.png"/>)"
             R"(</Relationships>)"},
        {"word/styles.xml",
         header +
             R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
             R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
             R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:basedOn w:val="Normal"/>)"
             R"(<w:rPr><w:b/><w:sz w:val="28"/></w:rPr></w:style></w:styles>)"},
        {"word/media/image1.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"word/document.xml", header + "<w:document" + std::string(kNamespaces) + "><w:body>" +
                                  std::string(bodyXml) +
                                  R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr>)"
                                  "</w:body></w:document>"},
    };
}

void WriteZip(const std::string& path, const ZipParts& parts) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr) << path;
    for (const auto& [name, bytes] : parts) AddEntry(archive, name, bytes);
    ASSERT_EQ(zip_close(archive), 0) << path;
}

std::map<std::string, std::string> ReadZipParts(const std::string& path) {
    std::map<std::string, std::string> parts;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) return parts;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_file_t* file = zip_fopen_index(archive, index, 0);
        if (file == nullptr) continue;
        std::string bytes;
        std::vector<char> block(1 << 16);
        zip_int64_t got = 0;
        while ((got = zip_fread(file, block.data(), block.size())) > 0) {
            bytes.append(block.data(), static_cast<std::size_t>(got));
        }
        zip_fclose(file);
        parts[zip_get_name(archive, index, 0)] = std::move(bytes);
    }
    zip_discard(archive);
    return parts;
}

std::string BodyFromLines(const std::vector<std::string>& utf8Lines) {
    std::string body;
    bool boxed = false;
    for (std::size_t i = 0; i < utf8Lines.size(); ++i) {
        const std::string& line = utf8Lines[i];
        const bool text = !line.empty() && !StartsWith(line, "【");
        if (!boxed && text && i + 1 < utf8Lines.size() && !utf8Lines[i + 1].empty() &&
            !StartsWith(utf8Lines[i + 1], "【")) {
            body += TextBoxParagraph(line, utf8Lines[i + 1]);
            boxed = true;
            ++i;
            continue;
        }
        body += PlainParagraph(line);
        if (line.find("【符号の説明】") == std::string::npos) continue;
        // The legend below in a table of two columns, row after row.
        std::size_t end = i + 1;
        while (end < utf8Lines.size() && !StartsWith(utf8Lines[end], "【")) ++end;
        if (end == i + 1) continue;
        body += "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr>";
        for (std::size_t row = i + 1; row < end; row += 2) {
            body += "<w:tr>";
            for (std::size_t cell = row; cell < std::min(row + 2, end); ++cell) {
                body += "<w:tc>" + PlainParagraph(utf8Lines[cell]) + "</w:tc>";
            }
            body += "</w:tr>";
        }
        body += "</w:tbl>";
        i = end - 1;
    }
    return body;
}

void WriteDocxFromLines(const std::string& path, const std::vector<std::string>& utf8Lines) {
    WriteZip(path, MinimalDocxParts(BodyFromLines(utf8Lines)));
}

}  // namespace kiran::testing
