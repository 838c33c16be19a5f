// The zip package of a Word (.docx) document, read with limits on the number
// of entries and on the size of every part read, so that a damaged or hostile
// file costs bounded time and memory; and the package rewritten with some
// parts replaced and every other entry copied as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct zip;

namespace kiran {

struct DocxLimits {
    std::int64_t maxEntries = 10000;
    // Of one part once inflated; the body of a long specification is a few MB.
    std::uint64_t maxPartBytes = 32u << 20;
    // Of the package file itself (images included) when it is rewritten.
    std::uint64_t maxPackageBytes = 512u << 20;
};

enum class DocxFault {
    kNone,
    kCannotRead,    // the file cannot be opened or read
    kNotZip,        // not a zip archive, or a damaged one
    kTooManyParts,  // more entries than the limit
    kNoBody,        // no word/document.xml
    kPartTooLarge,  // a part inflates beyond the limit
    kBrokenPart,    // a part cannot be inflated (damaged, encrypted, wrong CRC)
    kBadXml,        // the body is not well-formed XML
    kNotDocument,   // well-formed, but no Word body in it
};

inline constexpr std::string_view kDocxBodyPart = "word/document.xml";

class DocxPackage {
  public:
    // Opens a package file, or a package held in memory (which must outlive it).
    static std::optional<DocxPackage> OpenFile(const std::string& path, DocxFault& fault,
                                               const DocxLimits& limits = {});
    static std::optional<DocxPackage> OpenBytes(std::string_view bytes, DocxFault& fault,
                                                const DocxLimits& limits = {});
    ~DocxPackage();
    DocxPackage(DocxPackage&& other) noexcept;
    DocxPackage& operator=(DocxPackage&&) = delete;
    DocxPackage(const DocxPackage&) = delete;
    DocxPackage& operator=(const DocxPackage&) = delete;

    // The inflated part; nothing (with the fault) when it is missing, too
    // large or damaged. Never inflates more than the limit, whatever the
    // entry claims.
    std::optional<std::string> Read(std::string_view name, DocxFault& fault) const;

  private:
    DocxPackage(zip* archive, const DocxLimits& limits) : archive_(archive), limits_(limits) {}
    zip* archive_;
    DocxLimits limits_;
};

// The package `original` (the bytes of a .docx) with the parts in `parts`
// replaced or added; every other entry is copied as it stands, compressed
// bytes and all. Nothing when the package cannot be read or written.
std::optional<std::string> RewriteDocxPackage(std::string_view original,
                                              const std::map<std::string, std::string>& parts);

// Reads a whole file of at most `limit` bytes; nothing when it is larger or unreadable.
std::optional<std::string> ReadWholeFile(const std::string& path, std::uint64_t limit);

}  // namespace kiran
