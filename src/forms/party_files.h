// The applicant file "kiran-g.txt" and the patent-attorney file
// "kiran-b.txt" in the data folder: one record a line, eight TAB-separated
// columns (number, default flag, identification number, postal code,
// address, name, telephone number, tail text), line breaks inside a column
// stored as two backslashes.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/safe_save.h"

namespace kiran {

enum PartyKind : int { kApplicants = 0, kAttorneys = 1 };

// Fields of a record: the default flag and columns 3 to 8.
enum PartyField : int {
    kFieldDefault = 0,
    kFieldId = 1,
    kFieldPostalCode = 2,
    kFieldAddress = 3,
    kFieldName = 4,
    kFieldPhone = 5,
    kFieldTail = 6,
};
inline constexpr int kPartyFieldCount = 7;

// The format keeps at most this many line breaks in one column.
inline constexpr int kMaxLineBreaks = 11;

struct PartyRecord {
    std::array<std::string, kPartyFieldCount> fields;  // Windows-31J, line breaks as CR LF
    bool flagColumnEnded = false;  // a TAB followed the default flag on the line read

    // Ticked in the settings window.
    bool DefaultTicked() const;
    // Proposed by the generation dialog: a flag of 1 with a TAB after it.
    bool ProposedByDefault() const { return flagColumnEnded && DefaultTicked(); }
};

// "kiran-g.txt" or "kiran-b.txt" in `dataFolder`.
std::string PartyFilePath(std::string_view dataFolder, int kind);

// Line breaks (CR LF, or a lone LF or CR) become "\\", the first
// kMaxLineBreaks of them (CrRemove).
std::string CrRemove(std::string_view text);
// "\\" becomes CR LF, the first kMaxLineBreaks of them.
std::string CrRestore(std::string_view text);
// Line breaks of a text as CrRemove counts them.
int LineBreakCount(std::string_view text);

// Why a field cannot be stored faithfully in a party file (Windows-31J
// message), empty when it can: more than kMaxLineBreaks line breaks, or a TAB.
std::string PartyFieldProblem(std::string_view field);

// One line of a party file, blanks already removed at both ends.
PartyRecord ParsePartyLine(std::string_view line);

// The records of a party file in file order; blank lines are no records.
// A missing file is created empty; an unreadable one gives no records.
std::vector<PartyRecord> ReadPartyFile(const std::string& path);

// The file text of the records (numbers written as their positions).
std::string PartyFileText(const std::vector<PartyRecord>& records);

// Replaces the file atomically; false (file unchanged) when it cannot be
// written or a field cannot be stored (see PartyFieldProblem).
bool WritePartyFile(const std::string& path, const std::vector<PartyRecord>& records,
                    SaveFault fault = {});

}  // namespace kiran
