#include "forms/party_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/paths.h"
#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/line_reader.h"
#include "platform/safe_save.h"

namespace kiran {
namespace {

constexpr std::string_view kEncodedBreak = "\\\\";
constexpr std::string_view kCrLf = "\r\n";

// Length of the line break starting at `offset`, 0 when none starts there.
std::size_t BreakLength(std::string_view text, std::size_t offset) {
    // CR LF counts as one break of two bytes, a CR or LF alone as a break of one byte. `offset`
    // must lie inside the text.
    if (text[offset] == '\r') return offset + 1 < text.size() && text[offset + 1] == '\n' ? 2 : 1;
    return text[offset] == '\n' ? 1 : 0;
}

}  // namespace

bool PartyRecord::DefaultTicked() const { return sjis::LeadingNumber(fields[kFieldDefault]) == 1; }

std::string PartyFilePath(std::string_view dataFolder, int kind) {
    return JoinPath(dataFolder, kind == kApplicants ? "kiran-g.txt" : "kiran-b.txt");
}

std::string CrRemove(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    int replaced = 0;
    // CR and LF never occur inside a double-byte character, so a byte scan is safe.
    for (std::size_t i = 0; i < text.size();) {
        // Once the limit is reached, further breaks are copied as they are. In a file they would
        // split the record, so the count has to be checked before writing.
        const std::size_t length = replaced < kMaxLineBreaks ? BreakLength(text, i) : 0;
        if (length != 0) {
            out.append(kEncodedBreak);
            ++replaced;
            i += length;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

std::string CrRestore(std::string_view text) {
    std::string out;
    std::size_t from = 0;
    for (int replaced = 0; replaced < kMaxLineBreaks; ++replaced) {
        // The pair is searched on character boundaries: 0x5C is also a trail byte.
        const std::size_t at = sjis::FindText(text, kEncodedBreak, from);
        if (at == std::string_view::npos) break;
        out.append(text.substr(from, at - from));
        out.append(kCrLf);
        from = at + kEncodedBreak.size();
    }
    out.append(text.substr(from));
    return out;
}

int LineBreakCount(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = BreakLength(text, i);
        count += length != 0 ? 1 : 0;
        i += length != 0 ? length : 1;
    }
    return count;
}

std::string PartyFieldProblem(std::string_view field) {
    if (LineBreakCount(field) > kMaxLineBreaks) {
        return Sj("改行は") + sjis::WideNumText(kMaxLineBreaks) + Sj("個までです（") +
               sjis::WideNumText(LineBreakCount(field)) + Sj("個あります）");
    }
    if (field.find('\t') != std::string_view::npos) return Sj("タブ文字は記入できません");
    // "\\" is the file's line break: a "\" just before a line break, or two in a row,
    // would come back from the file as something else.
    std::string breaksAsCrLf;
    // CrRestore yields CR LF only, so the field's own breaks are brought to that form first;
    // otherwise a lone LF would look like damage.
    for (std::size_t i = 0; i < field.size();) {
        const std::size_t length = BreakLength(field, i);
        if (length != 0) {
            breaksAsCrLf.append(kCrLf);
            i += length;
        } else {
            breaksAsCrLf.push_back(field[i++]);
        }
    }
    // A "\" before a break gives three in a row. Restoring takes the first two as the break and
    // leaves the third after it, so the texts differ.
    if (CrRestore(CrRemove(field)) != breaksAsCrLf) {
        return Sj("「\\」は改行の直前や２つ続けては記入できません");
    }
    return {};
}

PartyRecord ParsePartyLine(std::string_view line) {
    PartyRecord record;
    std::string_view rest = line;
    // Drops the number column. A line without a tab has none and becomes field 0 whole.
    if (const std::size_t tab = rest.find('\t'); tab != std::string_view::npos) {
        rest.remove_prefix(tab + 1);
    }
    for (int field = 0; field < kPartyFieldCount; ++field) {
        const std::size_t tab = rest.find('\t');
        record.fields[field] = CrRestore(rest.substr(0, tab));
        // A short line leaves the remaining fields empty; columns past kPartyFieldCount are not
        // read.
        if (tab == std::string_view::npos) break;
        if (field == kFieldDefault) record.flagColumnEnded = true;
        rest.remove_prefix(tab + 1);
    }
    return record;
}

std::vector<PartyRecord> ReadPartyFile(const std::string& path) {
    std::vector<PartyRecord> records;
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error) {
        // Never through a link: a dangling one would make a file where it points.
        CreateNewEmptyFile(path);
    }
    LineReader reader;
    if (!reader.Open(path)) return records;
    std::string line;
    while (reader.ReadLine(line)) {
        // A CR alone ends a line too: a field stores its line breaks as "\\\\",
        // so a CR in the file was never part of one.
        std::string_view rest = line;
        while (!rest.empty()) {
            const std::size_t cr = std::min(rest.find('\r'), rest.size());
            const std::string_view trimmed = sjis::TrimBlanks(rest.substr(0, cr));
            rest.remove_prefix(std::min(cr + 1, rest.size()));
            if (!trimmed.empty()) records.push_back(ParsePartyLine(trimmed));
        }
    }
    return records;
}

std::string PartyFileText(const std::vector<PartyRecord>& records) {
    std::string text;
    for (std::size_t r = 0; r < records.size(); ++r) {
        char number[24];
        // Numbers count from 1 and are padded to five digits, as in 00001; larger ones grow
        // longer.
        std::snprintf(number, sizeof number, "%05zu", r + 1);
        text.append(number);
        for (const std::string& field : records[r].fields) {
            text.push_back('\t');
            text.append(CrRemove(field));
        }
        text.append(kCrLf);
    }
    return text;
}

bool WritePartyFile(const std::string& path, const std::vector<PartyRecord>& records,
                    SaveFault fault) {
    // All fields are checked before the save starts, so one unfit field refuses the whole list and
    // leaves the file as it was.
    for (const PartyRecord& record : records) {
        for (const std::string& field : record.fields) {
            if (!PartyFieldProblem(field).empty()) return false;
        }
    }
    return SaveFileSafely(path, PartyFileText(records), fault);
}

}  // namespace kiran
