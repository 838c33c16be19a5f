/*
 * Derives alternate file names by writing "$" into the extension, or "%" where "$" already stands,
 * so a derived name can be fed back in and still changes.
 */
#include "document/alternate_name.h"

namespace kiran {

std::string FNameChange(std::string_view path) {
    std::string name(path);
    const std::size_t n = name.size();
    // Only the file's own name counts: a dot in a folder name is no extension.
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Counts from the end: dotAt(2) finds a one-letter extension.
    auto dotAt = [&](std::size_t fromEnd) {
        return n >= fromEnd && n - fromEnd >= nameStart && name[n - fromEnd] == '.';
    };
    if (dotAt(2)) return name + "$";
    if (dotAt(3)) {
        name[n - 1] = name[n - 1] == '$' ? '%' : '$';
        return name;
    }
    if (dotAt(4)) {
        name[n - 2] = name[n - 2] == '$' ? '%' : '$';
        return name;
    }
    return name + ".$$";
}

std::string DocxBackupName(std::string_view path) {
    std::string name(path);
    if (name.size() < 5) return name + ".$$";
    // For SPEC.docx the size is 9, so index 6, the "o", changes.
    char& second = name[name.size() - 3];
    second = second == '$' ? '%' : '$';
    return name;
}

}  // namespace kiran
