#include "checks/numerals/numeral_names.h"

#include "checks/numerals/numeral_messages.h"

#include <algorithm>

#include "checks/numerals/numeral_chars.h"
#include "checks/numerals/numeral_rules.h"
#include "checks/numerals/numeral_verdicts.h"
#include "checks/numerals/numeral_words.h"
#include "common/sjis_text.h"
#include "document/layout.h"
#include "listing/listing.h"

namespace kiran {
namespace {

constexpr int kMaxOccurrences = 8;
constexpr int kLeadChars = 4;
constexpr int kTailChars = 4;
// Names longer than this do not fit a printed line beside the excerpt.
constexpr int kLongNameChars = 15;
constexpr Rgb kExcerptColor{8, 0, 0};
constexpr std::uint16_t kDai = 0x91E6;  // 第

void ListNumeralLine(Listing& listing, const NumeralWords& words, std::int32_t line,
                     std::string_view entry, std::string_view lead, std::string_view span,
                     std::string_view tail, bool differs) {
    const PagePosition where = PositionOf(line);
    listing.SetColor(colors::kBlack);
    std::string position;
    AppendRightAligned(position, where.page, 3);
    position += words.page;
    AppendRightAligned(position, where.line, 2);
    position += words.lineColon;
    listing.ListLine(1, position);
    listing.SetColor(colors::kLabel);
    listing.ListLine(1, entry);
    listing.SetColor(colors::kBlack);
    listing.ListLine(1, " : ");
    listing.SetColor(kExcerptColor);
    // Only the CR LF is taken off, so the four blanks of kNumeralPrintBreak stay and indent the
    // excerpt on its new line.
    if (sjis::StartsWith(lead, "\r\n")) {
        listing.ListLine(0, "");
        lead.remove_prefix(2);
    }
    listing.ListLine(1, lead);
    listing.SetColor(colors::kMessage);
    listing.ListLine(1, span);
    listing.SetColor(kExcerptColor);
    // Each branch ends with one ListLine(0, ...), which closes the line; the calls with 1 before
    // it add to the same line.
    if (differs) {
        listing.ListLine(1, tail);
        listing.SetColor(colors::kRed);
        listing.ListLine(0, words.differs);
    } else {
        listing.ListLine(0, tail);
    }
    listing.SetColor(colors::kBlack);
}

}  // namespace

void ListNumeralSame(Listing& listing, const NumeralWords& words, std::int32_t line,
                     std::string_view entry, std::string_view lead, std::string_view span,
                     std::string_view tail) {
    ListNumeralLine(listing, words, line, entry, lead, span, tail, false);
    listing.NoteFinding(numeral_codes::kName, entry, line, span, false);
}

void ListNumeralDiff(Listing& listing, const NumeralWords& words, std::int32_t line,
                     std::string_view entry, std::string_view lead, std::string_view span,
                     std::string_view tail) {
    ListNumeralLine(listing, words, line, entry, lead, span, tail, true);
    listing.NoteFinding(numeral_codes::kNameDiffers, entry, line, std::string(span) + words.differs,
                        true);
}

// The arguments are kept as references and slotOfNumeral_ has views of the numerals as keys, so
// the list must outlive the checker and must not change after this.
NameChecker::NameChecker(const std::vector<NumeralEntry>& entries, const ListedNumerals& listed,
                         const NumeralWords& words, const NumeralRules& rules,
                         const FullWidthForm& fullWidth)
    : entries_(entries), listed_(listed), words_(words), rules_(rules), fullWidth_(fullWidth) {
    for (const NumeralEntry& entry : entries_) {
        nameLengths_.push_back(static_cast<int>(sjis::CharCount(entry.name)));
        numeralLengths_.push_back(static_cast<int>(sjis::CharCount(entry.numeral)));
        const std::size_t chars = sjis::CharCount(entry.name);
        // An empty name has no last character; code 0 stands in for it and is neither hiragana nor
        // a letter.
        const std::uint16_t last =
            chars > 0 ? fullWidth_(sjis::CharCode(sjis::CharsFrom(entry.name, chars - 1))) : 0;
        nameEndsInHiragana_.push_back(IsHiragana(last));
        nameEndsInLetter_.push_back(IsSymbolLetter(last));
    }
    firstCode_.assign(65536, 0);
    for (const NumeralEntry& entry : entries_) {
        const std::string_view numeral = entry.numeral;
        // An entry without a numeral still takes its place in slotOfEntry_, which keeps that
        // vector's size equal to the index of the current entry.
        if (numeral.empty()) {
            slotOfEntry_.push_back(std::string_view::npos);
            continue;
        }
        // If entries 0 and 2 are both listed with １０ and entry 1 with １２, slotEntries_ becomes {0,
        // 2} and {1}.
        const auto [it, added] = slotOfNumeral_.try_emplace(numeral, slotEntries_.size());
        if (added) {
            slotEntries_.emplace_back();
            numeralByteLengths_.push_back(numeral.size());
            const std::uint16_t first = sjis::FirstCharCode(numeral);
            firstCode_[first] = 1;
            // A single numeral that starts with something other than a digit turns the skipping to
            // digits off for the whole list.
            digitsFirst_ = digitsFirst_ && IsAnyDigitCode(first);
        }
        // The size is read before the push below and is therefore this entry's index; with the two
        // lines swapped it would be one too high.
        slotEntries_[it->second].push_back(slotOfEntry_.size());
        slotOfEntry_.push_back(it->second);
    }
    std::sort(numeralByteLengths_.begin(), numeralByteLengths_.end());
    numeralByteLengths_.erase(std::unique(numeralByteLengths_.begin(), numeralByteLengths_.end()),
                              numeralByteLengths_.end());
    slotPositions_.resize(slotEntries_.size());
}

void NameChecker::FindNumerals(const CharTable& text) {
    // Only the slots that the previous line filled are cleared, so numerals that did not occur
    // cost nothing here either.
    for (const std::size_t slot : touchedSlots_) slotPositions_[slot].clear();
    touchedSlots_.clear();
    present_.clear();
    const std::string_view bytes = text.Text();
    for (int pos = 1; pos <= text.Length(); ++pos) {
        if (digitsFirst_) {
            // NextDigit may return pos itself, and gives Length() + 1 when no digit is left.
            pos = text.NextDigit(pos, true);
            if (pos > text.Length()) break;
        }
        if (firstCode_[text.CodeAt(pos)] == 0) continue;
        const std::size_t offset = text.ByteOffset(pos);
        // Each listed length is tried here, so in １０ａ both １０ and １０ａ are recorded if listed;
        // LongerNumeralAt settles that later. The bytes are compared as they stand, so a
        // half-width 10 does not match a listed １０.
        for (const std::size_t length : numeralByteLengths_) {
            // The lengths ascend: once one runs past the end, the rest do too.
            if (offset + length > bytes.size()) break;
            const auto it = slotOfNumeral_.find(bytes.substr(offset, length));
            if (it == slotOfNumeral_.end()) continue;
            std::vector<int>& positions = slotPositions_[it->second];
            // A slot is noted on its first hit only, otherwise its entries would enter present_
            // twice.
            if (positions.empty()) touchedSlots_.push_back(it->second);
            positions.push_back(pos);
        }
    }
    for (const std::size_t slot : touchedSlots_) {
        present_.insert(present_.end(), slotEntries_[slot].begin(), slotEntries_[slot].end());
    }
    std::sort(present_.begin(), present_.end());
}

// Reads the positions left by the last FindNumerals, which ascend because the scan runs left to
// right. The entry must have a numeral, as those in present_ do.
int NameChecker::FindNumeral(std::size_t entry, int from) const {
    const std::vector<int>& positions = slotPositions_[slotOfEntry_[entry]];
    const auto it = std::lower_bound(positions.begin(), positions.end(), from);
    return it == positions.end() ? 0 : *it;
}

bool NameChecker::LongerNumeralAt(const CharTable& text, std::size_t entry, int at,
                                  NumeralVerdicts* verdicts) const {
    const int n = numeralLengths_[entry];
    if (ContinuesNumeral(fullWidth_(text.CodeAt(at + n)), rules_)) return true;
    return (verdicts != nullptr ? verdicts->LongestListedAt(at) : listed_.LongestAt(text, at)) > n;
}

// A hit among the first three characters of the searched text ends the search for this entry.
// After a hit at 10 the base is 12: a hit at 11 is passed over, one at 12 to 14 ends the search,
// and one at 15 is judged.
void NameChecker::CheckEntry(const CharTable& text, std::size_t entry, bool printing,
                             std::vector<NameOccurrence>& found) const {
    const int n = numeralLengths_[entry];
    const int nameLength = nameLengths_[entry];
    const std::string_view name = entries_[entry].name;
    int base = 1;  // the searched text runs from here to the end of the line
    for (int round = 0; round < kMaxOccurrences; ++round) {
        const int at = FindNumeral(entry, base);
        const int pos = at == 0 ? 0 : at - base + 1;  // within the searched text
        if (pos <= 3) return;
        const std::uint16_t prev = fullWidth_(text.CodeAt(at - 1));
        const std::uint16_t prev2 = fullWidth_(text.CodeAt(at - 2));
        const std::uint16_t next = fullWidth_(text.CodeAt(at + n));
        const bool bracketed = prev == words_.openParen;
        bool qualifies = !IsAnyDigitCode(prev) && !IsAnyDigitCode(next);
        if (qualifies && bracketed) {
            // With brackets, the character tested is the one before the opening bracket, and the
            // bracket must close right after the numeral.
            qualifies = !rules_.notBefore.Contains(prev2) && next == words_.closeParen;
        } else if (qualifies) {
            // A plain numeral also needs a non-zero code after it, which CheckEntryInWholeLine
            // does not ask for.
            qualifies =
                !rules_.notBefore.Contains(prev) && next != 0 && !rules_.notAfter.Contains(next);
        }
        qualifies = qualifies && !LongerNumeralAt(text, entry, at);
        const int w = bracketed ? 1 : 0;
        // For a name of 3 characters and a bracketed １０ at 10, start is 10 - 3 - 1 = 6. The span
        // takes 3 + 2 + 2 = 7 characters (6 to 12) and the tail begins at 13.
        const int start = at - nameLength - w;
        if (qualifies && start >= base) {
            const std::string_view compared = text.Mid(start, nameLength);
            NameOccurrence occurrence{entry,
                                      at,
                                      printing && nameLength > kLongNameChars,
                                      text.Before(start, kLeadChars, base),
                                      text.Mid(start, nameLength + 2 * w + n),
                                      text.Mid(at + n + w, kTailChars),
                                      compared == name};
            // The span and tail are views into the line, so an occurrence must not be used once
            // the line's bytes are gone.
            found.push_back(std::move(occurrence));
        }
        // base - 1 + pos equals at, so the search stops when fewer than two characters follow the
        // numeral's first one. This keeps the next base within the line.
        if (text.Length() - (base - 1) - pos < 2) return;
        base = at + 2;
    }
}

void NameChecker::CheckEntryInWholeLine(const CharTable& text, std::size_t entry, bool printing,
                                        NumeralVerdicts& verdicts,
                                        std::vector<NameOccurrence>& found) const {
    const int n = numeralLengths_[entry];
    const int nameLength = nameLengths_[entry];
    const std::string_view name = entries_[entry].name;
    for (int at = FindNumeral(entry, 1); at != 0; at = FindNumeral(entry, at + 1)) {
        const std::uint16_t prev = fullWidth_(text.CodeAt(at - 1));
        const std::uint16_t next = fullWidth_(text.CodeAt(at + n));
        if (IsAnyDigitCode(prev) || IsAnyDigitCode(next)) continue;
        const bool bracketed = prev == words_.openParen;
        const int w = bracketed ? 1 : 0;
        if (bracketed && next != words_.closeParen) continue;
        if (rules_.notBefore.Contains(fullWidth_(text.CodeAt(at - 1 - w)))) continue;
        if (!bracketed && rules_.notAfter.Contains(next)) continue;
        if (LongerNumeralAt(text, entry, at, &verdicts)) continue;
        if (verdicts.LabelOrUnitAround(at - w, at + n + w)) continue;
        if (verdicts.InsideFormula(at, at + n)) continue;
        // After a particle (ローラ２０及び２１) the numeral carries no name of
        // its own, unless the listed name itself ends in hiragana (ばね, ろくろ).
        if (IsHiragana(fullWidth_(text.CodeAt(at - 1 - w))) && !nameEndsInHiragana_[entry]) {
            continue;
        }
        // Likewise after a letter (ＣＯ２, θ１), unless the name ends in one (ＬＥＤ).
        if (IsSymbolLetter(fullWidth_(text.CodeAt(at - 1 - w))) && !nameEndsInLetter_[entry]) {
            continue;
        }
        const int start = at - nameLength - w;
        if (start < 1) continue;
        const std::string_view compared = text.Mid(start, nameLength);
        // 第１～第３孔２１１: which ordinal names this part is not written here.
        if (compared != name && text.CodeAt(start) == kDai && AfterAnotherOrdinal(text, start)) {
            continue;
        }
        found.push_back(NameOccurrence{entry, at, printing && nameLength > kLongNameChars,
                                       text.Before(start, kLeadChars),
                                       text.Mid(start, nameLength + 2 * w + n),
                                       text.Mid(at + n + w, kTailChars), compared == name});
    }
}

void NameChecker::Check(const CharTable& text, bool printing, NumeralVerdicts& verdicts,
                        std::vector<NameOccurrence>& found) {
    FindNumerals(text);
    for (const std::size_t entry : present_) {
        if (rules_.wholeLine) {
            CheckEntryInWholeLine(text, entry, printing, verdicts, found);
        } else {
            CheckEntry(text, entry, printing, found);
        }
    }
}

}  // namespace kiran
