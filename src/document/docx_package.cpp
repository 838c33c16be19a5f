/*
 * Opens a .docx through libzip from a path or from memory, inflates single parts under the limits,
 * and builds a changed package as a new byte string. Both open calls hand their archive to one
 * shared check, and a DocxPackage then owns it until destruction. Rewriting does not go through
 * that class: it lets libzip close an archive into a memory source and reads the result back from
 * there. Much of the code settles who frees a source or archive on each failure path, because
 * libzip takes ownership only when a call succeeds.
 */
#include "document/docx_package.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace kiran {
namespace {

struct SourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceFree>;

struct FileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Sets the fault of an archive that did not open or has too many entries
// (and discards the latter).
bool Usable(zip_t* archive, DocxFault& fault, const DocxLimits& limits) {
    if (archive == nullptr) {
        fault = DocxFault::kNotZip;
        return false;
    }
    // The limit itself is still accepted: with the default, 10000 entries pass and 10001 do not.
    if (zip_get_num_entries(archive, 0) > limits.maxEntries) {
        zip_discard(archive);
        fault = DocxFault::kTooManyParts;
        return false;
    }
    fault = DocxFault::kNone;
    return true;
}

}  // namespace

std::optional<DocxPackage> DocxPackage::OpenFile(const std::string& path, DocxFault& fault,
                                                 const DocxLimits& limits) {
    // Opening the file once beforehand tells a missing or unreadable file from one that is no zip
    // archive.
    std::ifstream probe(path, std::ios::binary);
    if (!probe) {
        fault = DocxFault::kCannotRead;
        return std::nullopt;
    }
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr && (error == ZIP_ER_OPEN || error == ZIP_ER_READ)) {
        fault = DocxFault::kCannotRead;
        return std::nullopt;
    }
    if (!Usable(archive, fault, limits)) return std::nullopt;
    return DocxPackage(archive, limits);
}

std::optional<DocxPackage> DocxPackage::OpenBytes(std::string_view bytes, DocxFault& fault,
                                                  const DocxLimits& limits) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the bytes with the caller; libzip reads them where they are for as long as the
    // archive is open.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &error);
    // A successful open passes the source to the archive, but after a failed one it is still ours
    // to free.
    if (archive == nullptr && source != nullptr) zip_source_free(source);
    zip_error_fini(&error);
    if (!Usable(archive, fault, limits)) return std::nullopt;
    return DocxPackage(archive, limits);
}

// Discarding closes without writing anything. The pointer is null once the package has been moved
// from, so the archive is released once.
DocxPackage::~DocxPackage() {
    if (archive_ != nullptr) zip_discard(archive_);
}

DocxPackage::DocxPackage(DocxPackage&& other) noexcept
    : archive_(other.archive_), limits_(other.limits_) {
    other.archive_ = nullptr;
}

std::optional<std::string> DocxPackage::Read(std::string_view name, DocxFault& fault) const {
    // The view need not end in a null byte, hence the temporary string, which lives until the call
    // returns.
    const zip_int64_t index = zip_name_locate(archive_, std::string(name).c_str(), 0);
    if (index < 0) {
        fault = DocxFault::kNoBody;
        return std::nullopt;
    }
    zip_stat_t info;
    zip_stat_init(&info);
    // A declared size over the limit is refused before any inflating. When the size is unknown or
    // the stat fails, the running count in the loop below decides alone.
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &info) == 0 &&
        (info.valid & ZIP_STAT_SIZE) != 0 && info.size > limits_.maxPartBytes) {
        fault = DocxFault::kPartTooLarge;
        return std::nullopt;
    }
    std::unique_ptr<zip_file_t, FileClose> file(
        zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        fault = DocxFault::kBrokenPart;
        return std::nullopt;
    }
    // The entry's own size may lie (a zip bomb): the limit holds for what comes out.
    std::string text;
    std::vector<char> block(1 << 16);
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), block.data(), block.size());
        if (got < 0) {
            fault = DocxFault::kBrokenPart;
            return std::nullopt;
        }
        if (got == 0) break;
        // Checked before appending, so `text` never passes the limit; a part of exactly that size
        // is accepted.
        if (text.size() + static_cast<std::uint64_t>(got) > limits_.maxPartBytes) {
            fault = DocxFault::kPartTooLarge;
            return std::nullopt;
        }
        text.append(block.data(), static_cast<std::size_t>(got));
    }
    fault = DocxFault::kNone;
    return text;
}

std::optional<std::string> RewriteDocxPackage(std::string_view original,
                                              const std::map<std::string, std::string>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    // libzip writes the new archive into this source: the package stays in memory
    // until the caller saves it safely. The source owns a copy of the bytes:
    // the written archive shares blocks of it and frees them with its own.
    void* copy = std::malloc(std::max<std::size_t>(original.size(), 1));
    if (copy == nullptr) return std::nullopt;
    std::memcpy(copy, original.data(), original.size());
    // The 1 makes the source release the copy with free(), which is why it comes from malloc. If
    // creation fails, the copy has not changed hands and is freed below.
    SourcePtr buffer(zip_source_buffer_create(copy, original.size(), 1, &error));
    zip_error_fini(&error);
    if (!buffer) {
        std::free(copy);
        return std::nullopt;
    }
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(buffer.get(), 0, &error);
    zip_error_fini(&error);
    // After a failed open `buffer` still holds the only reference and releases it on return.
    if (archive == nullptr) return std::nullopt;
    // The archive holds the source now, and so do we: its new bytes are read after the close.
    zip_source_keep(buffer.get());
    for (const auto& [name, bytes] : parts) {
        // The part's bytes are not copied and are read only during zip_close, so `parts` must stay
        // unchanged until then.
        zip_source_t* part = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (part == nullptr) {
            zip_discard(archive);
            return std::nullopt;
        }
        const zip_int64_t index =
            zip_file_add(archive, name.c_str(), part, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        // The archive takes over `part` only when the add succeeds.
        if (index < 0) {
            zip_source_free(part);
            zip_discard(archive);
            return std::nullopt;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
    }
    // A failed close leaves the archive allocated, so it has to be discarded; a successful one
    // frees it.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return std::nullopt;
    }
    zip_stat_t info;
    zip_stat_init(&info);
    // The second reference taken above keeps the source alive after the close, and it now yields
    // the new package.
    if (zip_source_stat(buffer.get(), &info) != 0 || zip_source_open(buffer.get()) != 0) {
        return std::nullopt;
    }
    std::string out;
    if ((info.valid & ZIP_STAT_SIZE) != 0) out.reserve(info.size);
    std::vector<char> block(1 << 16);
    zip_int64_t got = 0;
    while ((got = zip_source_read(buffer.get(), block.data(), block.size())) > 0) {
        out.append(block.data(), static_cast<std::size_t>(got));
    }
    zip_source_close(buffer.get());
    // Zero ends the loop normally and a negative count is an error, in which case the bytes
    // gathered so far are dropped.
    if (got < 0) return std::nullopt;
    return out;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::uint64_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    std::vector<char> block(1 << 16);
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        // The last read usually comes up short and sets the fail state, yet its bytes count, so
        // they are appended before the loop tests the stream again.
        const auto got = static_cast<std::size_t>(in.gcount());
        if (bytes.size() + got > limit) return std::nullopt;
        bytes.append(block.data(), got);
    }
    // End of file sets only eof and fail; bad means a real read error.
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace kiran
