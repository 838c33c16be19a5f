#include "checks/conversion_notes.h"

#include "common/unicode.h"
#include "document/unicode_input.h"

namespace kiran {

void ListConversionNotes(TaskContext& context) {
    const auto& characters = context.result.unicodeInput.unconvertible;
    if (characters.empty()) return;
    Listing& listing = context.listing;
    listing.SetTask("conversion");
    listing.ListLine(0, "");
    for (const UnconvertibleCharacter& character : characters) {
        // The listing is Windows-31J: the character itself shows as the mark that replaced it.
        listing.ReportLine(
            kUnconvertibleCode,
            Sj("『〓』(") + CodePointName(character.code) + Sj(") は Shift-JIS に変換できません"),
            "", character.layoutLine);
    }
}

}  // namespace kiran
