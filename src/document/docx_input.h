// The working text of a Word (.docx) document, read from the package itself:
// one line per paragraph (docx_text.h), written as Windows-31J with CR LF.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/unicode_source.h"
#include "document/docx_package.h"
#include "document/docx_text.h"

namespace kiran {

// What later steps need of a working text read from a .docx: the package and,
// for each line of the text, the paragraph it came from (in reading order).
struct DocxSource {
    std::string package;   // path of the .docx
    std::string readFrom;  // where its text as read is now: the backup once renumbered
    std::vector<std::uint32_t> paragraphOfLine;
};

// The body of a package, parsed; nothing with the fault when it is unusable.
std::unique_ptr<DocxBody> ReadDocxBody(const DocxPackage& package, DocxFault& fault);

// Writes the working text of the body to `out` (characters Windows-31J lacks
// become 〓 and are listed in `unicode`, as for a UTF-8 text) and fills the
// paragraph map. False when writing failed.
bool WriteDocxWorkingText(const DocxBody& body, std::ostream& out, UnicodeSource& unicode,
                          DocxSource& source);

// The message (Windows-31J) that abandons the document at `path` for `fault`.
std::string DocxFaultMessage(DocxFault fault, const std::string& path);

}  // namespace kiran
