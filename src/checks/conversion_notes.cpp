/*
 * Lists what was lost when a Unicode document became Windows-31J text: first the unreadable bytes
 * in a single line, then the characters that could not be converted.
 */
#include "checks/conversion_notes.h"

#include "common/unicode.h"
#include "document/unicode_input.h"

namespace kiran {

void ListConversionNotes(TaskContext& context) {
    const UnicodeSource& source = context.result.unicodeInput;
    const auto& characters = source.unconvertible;
    // A document converted without loss leaves the listing untouched, without even the blank line
    // or the task change.
    if (characters.empty() && source.invalidCount == 0) return;
    Listing& listing = context.listing;
    listing.SetTask("conversion");
    listing.ListLine(0, "");
    if (source.invalidCount > 0) {
        listing.ReportLine(kInvalidBytesCode,
                           Sj("『〓』 ") + UnicodeFormName(source.form) +
                               Sj(" として読めないバイトです（") +
                               std::to_string(source.invalidCount) + Sj("か所）"),
                           "", source.firstInvalidLine);
    }
    for (const UnconvertibleCharacter& character : characters) {
        // The listing is Windows-31J: the character itself shows as the mark that replaced it.
        listing.ReportLine(
            kUnconvertibleCode,
            Sj("『〓』(") + CodePointName(character.code) + Sj(") は Shift-JIS に変換できません"),
            "", character.layoutLine);
    }
}

}  // namespace kiran
