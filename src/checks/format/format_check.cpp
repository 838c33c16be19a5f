/*
 * Checks the bracketed headings and number sequences of a patent filing text, lists the findings
 * and returns the counts. FormatChecker reads the working file once: CheckLine splits a line at
 * its brackets, CheckTag sorts the heading by name, and a handler compares it with the section
 * table or the last number of its kind. Heading places are only recorded on the way; missing and
 * misplaced sections are worked out when a document ends. Under the separate-document rules a
 * 【書類名】 line closes one document and opens the next. FormatCheck picks the rules, and
 * FormatCheckSilently runs the same check on a canvas that draws nothing.
 */
#include "checks/format/format_check.h"

#include "checks/format/format_messages.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "checks/format/char_rules.h"
#include "checks/format/format_tag_rules.h"
#include "checks/layout_choice.h"
#include "checks/task_start.h"
#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/heading.h"
#include "document/ignored_lead.h"
#include "document/layout.h"
#include "document/line_reader.h"

namespace kiran {
namespace {

// The texts the check compares and writes, converted once per run.
struct Words {
    std::string docNameTag = Sj("【書類名】");
    std::string description = Sj("明細書");
    std::string patentForm = Sj("特許願");
    std::string utilityForm = Sj("実用新案登録願");
    std::string abstract = Sj("要約書");
    std::string claimsDocument = Sj("特許請求の範囲");
    std::string drawingsDocument = Sj("図面");
    std::string utilityTitle = Sj("考案の名称");
    std::string utilityClaims = Sj("実用新案登録請求の範囲");
    std::string claim = Sj("請求項");
    std::string figure = Sj("図");
    std::string drawings = Sj("図面の");
    std::string example = Sj("実施例");
    std::string patentLiterature = Sj("特許文献");
    std::string nonPatentLiterature = Sj("非特許文献");
    // Entry 0 is a placeholder so that kinds 1 to 4 index this array, lastFormula_ and
    // Totals::formulas alike; loops over the kinds start at 1.
    std::array<std::string, 5> formulaKinds{"", Sj(kFormulaKinds[0]), Sj(kFormulaKinds[1]),
                                            Sj(kFormulaKinds[2]), Sj(kFormulaKinds[3])};
    std::string notFirstLine = Sj("１行目が【書類名】ではありません");
    std::string oneBracket = Sj("｢【｣，｢】｣の片方がありません");
    std::string bracketOrder = Sj("｢【｣，｢】｣が順番にありません");
    std::string blanks2 = Sj("【の前の空白の数（２文字）が違います");
    std::string blanks0 = Sj("【の前の空白の数（０）が違います");
    std::string blanks3 = Sj("【の前の空白の数（３文字）が違います");
    std::string claimGap = Sj("請求項番号が連続していません");
    std::string figureNotDigit = Sj("【図？？】に数字でない文字があります");
    std::string notWide = Sj("【？？】の内容が全角ではありません");
    std::string figureGap = Sj("図番号が連続していません");
    std::string tooShort = Sj("【？？】の内容が少ないです");
    std::string afterClose = Sj("】の後に不正な文字があります");
    std::string numberGap = Sj("の番号が連続していません");
    std::string paragraphGap = Sj("段落番号が連続していません");
    std::string notFourWide = Sj("全角４文字ではありません");
    std::string noParagraphBefore = Sj("前行に段落番号がありません");
    std::string paragraphBefore = Sj("前行が段落番号になっています");
    std::string noParagraphAfter = Sj("次行に段落番号がありません");
    std::string noParagraphHere = Sj("この書類には段落番号を記載できません");
    std::string patentLiteratureGap = Sj("特許文献の番号が連続していません");
    std::string nonPatentLiteratureGap = Sj("非特許文献の番号が連続していません");
    // Ends with the opening bracket, so a message built on it must go on with a heading name and
    // the closing 】.
    std::string starPrefix = Sj("     ☆      :【");
    std::string required = Sj("（必須）");
    std::string recommended = Sj("（原則必須）");
    std::string figuresSeen = Sj("（図があるので必須）");
    std::string noFigures = Sj("（図がないので不要）");
    std::string ifFigures = Sj("（図があれば必須）");
};

// What a document opened by 【書類名】 is, in separate documents.
enum class DocType { kUnlabelled, kDescription, kClaims, kAbstract, kDrawings, kForm, kOther };

// Counts of the documents that the summary line reports.
struct Totals {
    // These are the last numbers read, not counts of tags: claims numbered 1, 2 and 5 give 5.
    int claims = 0;
    int paragraphs = 0;
    int figures = 0;
    std::array<int, 5> formulas{};
};

// Holds the state of one run over one file. The tables and counters describe the document being
// read, while the summary, tag line count and refused-character count run through the whole file.
class FormatChecker {
  public:
    FormatChecker(TaskContext& context, const LayoutRules& rules, bool drawingsDocument,
                  bool listed)
        : context_(context),
          state_(context.state),
          listing_(context.listing),
          rules_(rules),
          drawingsDocument_(drawingsDocument),
          listed_(listed) {}

    FormatSummary Run();

  private:
    void LoadTable(std::span<const SectionRow> table);
    void ResetTables();
    void ResetDocumentState();
    // Entry 0 of the tables is a placeholder, so a table of ten rows has nine sections, numbered 1
    // to 9.
    int SectionCount() const { return static_cast<int>(sectionNames_.size()) - 1; }
    void CheckLine(std::string& line);
    void ResolvePendingHeading(const HeadingSplit& split);
    void CheckTag(const HeadingSplit& split, std::int32_t firstLayoutLine);
    int FindSection(std::string_view name) const;
    // Returns false when the check ends at once (an abstract's final check ran).
    bool ApplySection(int index, const HeadingSplit& split, int blanks,
                      std::int32_t firstLayoutLine, bool& closeNow);
    void CheckClaimTag(const HeadingSplit& split, int blanks);
    void CheckFigureTag(const HeadingSplit& split, int blanks);
    void CheckFormulaTag(int kind, const HeadingSplit& split, int blanks);
    void CheckParagraphTag(const HeadingSplit& split, int blanks);
    bool CheckOutdatedHeading(std::string_view name);
    bool CheckLiteratureTag(std::string_view name);
    void SwitchToUtilityModel();
    void WriteTitle(std::string_view title);
    void AbstractFinalCheck();
    void WriteAbstractLength();
    void DescriptionSectionCheck();
    void DescriptionFinalCheck();
    void WriteVerdictAndSummary(const Totals& totals);
    void Closing(bool applicationForm);
    // Places the finding at the layout line reached after the current line was advanced. Findings
    // about an earlier line call ReportLine with a stored position instead.
    void Report(std::string_view code, const std::string& message, std::string_view kind) {
        listing_.ReportLine(code, message, kind, layout_.LayoutLine());
    }
    void WriteMissingLine(int index);
    void WriteOrderLine(int index);
    std::string MissingRemark(SectionLevel level, bool& counted) const;

    // Separate documents.
    void StartDocument(const HeadingSplit& split);
    void FinishDocument();
    // Without separate documents docType_ stays kUnlabelled, so this holds for the whole file
    // there.
    bool InDescription() const {
        return docType_ == DocType::kDescription || docType_ == DocType::kUnlabelled;
    }
    Totals CurrentTotals() const;

    TaskContext& context_;
    const ProgramState& state_;
    Listing& listing_;
    const LayoutRules& rules_;
    const bool drawingsDocument_;
    // Also switches off the scan for refused characters and makes Closing throw the listing away.
    const bool listed_;  // false: run for the summary only, its listing discarded
    FormatSummary summary_;
    Words words_;
    // Runs parallel to outdatedMessages_: the message for a name stands at the same index.
    std::vector<std::string> outdatedNames_;
    std::vector<std::string> outdatedMessages_;
    // Stays empty when the rules name no such heading, and then ApplySection does not start
    // skipping.
    std::string sequenceListing_;

    // The four section vectors share one index, that of the row in the loaded table. LoadTable
    // sizes them together.
    std::vector<std::string> sectionNames_;
    std::vector<int> sectionBlanks_;
    std::vector<SectionLevel> sectionLevels_;
    // The value of tagLines_ when the section was last met, 0 if it has not been met. The final
    // checks compare these values to find sections out of order.
    std::vector<int> sectionPos_;
    bool utilityTable_ = false;
    // A single document turned out to be an abstract: entries 2 to 5 hold its sections.
    bool abstractTable_ = false;
    // 0 means that the loaded table has no such row, which turns numbered examples off in
    // FindSection.
    int exampleIndex_ = 0;

    // Counts lines with a bracket through the whole file and is not reset between documents.
    // Section order needs only that it grows.
    int tagLines_ = 0;
    LayoutCounter layout_;
    int lastClaim_ = 0;
    // Kept apart from lastClaim_ so that a claim tag with an unreadable number still shows that
    // claims exist.
    int claimTags_ = 0;
    int lastFigure_ = 0;
    bool figureSeen_ = false;
    std::array<int, 5> lastFormula_{};
    int lastParagraph_ = 0;
    // The start value keeps the test for the line directly before a heading false at the top of a
    // document: -2 + 1 is -1, which is no layout line.
    std::int32_t lastParagraphLayout_ = -2;
    int lastPatentLiterature_ = 0;
    int lastNonPatentLiterature_ = 0;
    // Not reset by a new document, so the report limit covers the file as a whole.
    int badChars_ = 0;
    // Set when a heading settles the result early. It stops the reading loop in Run and, without
    // separate documents, the final checks after it.
    bool ended_ = false;

    // A heading that needs a paragraph number on the next line.
    struct PendingHeading {
        std::string name;  // cppcheck-suppress unusedStructMember ; read in FinishDocument
        std::int32_t layoutLine;
    };
    // Holds at most one heading, because the very next line read resolves it.
    std::optional<PendingHeading> pending_;

    DocType docType_ = DocType::kUnlabelled;
    int documents_ = 0;               // documents opened by 【書類名】
    bool unlabelledContent_ = false;  // the lines before the first 【書類名】 hold a description
    bool skipping_ = false;           // application form, or after 配列表
    bool inAbstractText_ = false;     // after the 【要約】 tag
    std::size_t abstractChars_ = 0;
    // Empty until a description has been finished. Run then uses zeros, as for a file that holds
    // only claims.
    std::optional<Totals> descriptionTotals_;
    // When set, replaces the claim number found in the description, since claims stand in their
    // own document here.
    std::optional<int> claimsDocumentCount_;
};

// Fills the section vectors from a table and clears the recorded places. utilityTable_ must be set
// beforehand, because it decides which name and level are taken.
void FormatChecker::LoadTable(std::span<const SectionRow> table) {
    const std::size_t count = table.size();
    sectionNames_.assign(count, "");
    sectionBlanks_.assign(count, 0);
    sectionLevels_.assign(count, SectionLevel::kNone);
    sectionPos_.assign(count, 0);
    exampleIndex_ = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const SectionRow& row = table[i];
        sectionNames_[i] = Sj(utilityTable_ ? row.utilityName : row.patentName);
        sectionBlanks_[i] = row.blanks;
        sectionLevels_[i] = utilityTable_ ? row.utilityLevel : row.level;
        // Looks at the patent name even when the utility-model name is loaded, so the row is found
        // in both forms.
        if (row.patentName == "実施例") exampleIndex_ = static_cast<int>(i);
    }
}

// Prepares the tables before the first line is read. The outdated headings are appended, not
// replaced, so this belongs at the start of a run and nowhere else.
void FormatChecker::ResetTables() {
    utilityTable_ = false;
    LoadTable(rules_.sections);
    for (const OutdatedHeading& heading : rules_.outdatedHeadings) {
        outdatedNames_.push_back(Sj(heading.name));
        outdatedMessages_.push_back(Sj(heading.message));
    }
    if (!rules_.sequenceListing.empty()) sequenceListing_ = Sj(rules_.sequenceListing);
}

// Changes names and levels in place and leaves the recorded places alone, so sections met before
// the telling heading still count as present. The flag stays set, so tables loaded for later
// documents take the utility-model form too.
void FormatChecker::SwitchToUtilityModel() {
    if (utilityTable_) return;
    utilityTable_ = true;
    // Only the rows whose utility-model form differs change.
    const std::span<const SectionRow> table =
        docType_ == DocType::kAbstract ? rules_.abstractSections : rules_.sections;
    // Bounded by both the loaded vectors and the table, since their lengths need not agree.
    for (int i = 1; i <= SectionCount() && i < static_cast<int>(table.size()); ++i) {
        const SectionRow& row = table[i];
        if (row.utilityName != row.patentName) sectionNames_[i] = Sj(row.utilityName);
        if (row.utilityLevel != row.level) sectionLevels_[i] = row.utilityLevel;
    }
}

// Clears what belongs to one document. The layout position, tag line count, refused-character
// count and utility-model flag are left, as they go on through the file.
void FormatChecker::ResetDocumentState() {
    lastClaim_ = 0;
    claimTags_ = 0;
    lastFigure_ = 0;
    figureSeen_ = false;
    lastFormula_.fill(0);
    lastParagraph_ = 0;
    lastParagraphLayout_ = -2;
    lastPatentLiterature_ = 0;
    lastNonPatentLiterature_ = 0;
    pending_.reset();
    skipping_ = false;
    inAbstractText_ = false;
    abstractChars_ = 0;
}

FormatSummary FormatChecker::Run() {
    context_.ui.SetBusy(true);
    ResetTables();
    summary_.layoutCurrent = rules_.separateDocuments;
    summary_.checked = true;
    listing_.SetTask(kFormatTaskName);
    // The verdict at the end is taken from this counter, so findings of an earlier task must be
    // gone before the first line is checked.
    listing_.ResetErrorCount();
    listing_.ClearListing();

    listing_.SetColor(colors::kFormatTitle);
    listing_.ListLine(0, "");
    listing_.ListLine(0, TaskHeading(context_, kFormatTaskName));
    if (!rules_.profileLine.empty()) listing_.ListLine(0, Sj(rules_.profileLine));
    listing_.ListLine(0, "");
    listing_.SetColor(colors::kBlack);

    LineReader reader;
    if (!reader.Open(context_.result.workFile)) {
        // The driver reports a missing working file before any task runs.
        context_.ui.SetBusy(false);
        return summary_;
    }
    std::string line;
    while (!ended_ && reader.ReadLine(line)) CheckLine(line);
    reader.Close();

    if (rules_.separateDocuments) {
        // The last document has no following 【書類名】 line to close it, so it is closed here, before
        // its totals are read.
        FinishDocument();
        if (summary_.docKind & kDocDescription) {
            // A claims document sets the description bit as well, so there may be no description
            // totals. A file with claims alone ending at 請求項５ gives claims 5 and zeros for the
            // rest.
            Totals totals = descriptionTotals_.value_or(Totals{});
            if (claimsDocumentCount_) totals.claims = *claimsDocumentCount_;
            summary_.claimCount = totals.claims;
            summary_.paragraphCount = totals.paragraphs;
            for (int k = 1; k <= 4; ++k) summary_.formulaCounts[k] = totals.formulas[k];
            listing_.ListLine(0, "");
            WriteVerdictAndSummary(totals);
        }
        Closing(false);
    } else if (!ended_) {
        if (abstractTable_) {
            // An abstract without 【選択図】 still gets its own final check, as if the
            // section had ended it; the description check would read the abstract's
            // sections under the description's names.
            AbstractFinalCheck();
        } else {
            // A file that gave no sign of being a description gets neither the list of missing
            // sections nor a verdict.
            if (summary_.docKind & kDocDescription) DescriptionFinalCheck();
            Closing(false);
        }
    }
    context_.ui.SetBusy(false);
    return summary_;
}

// Takes one line through the steps in a fixed order: position, pending heading, document change,
// refused characters, abstract length, then the tag itself. Later steps rely on the state that
// earlier ones leave.
void FormatChecker::CheckLine(std::string& line) {
    StripIgnoredLead(line, state_.settings.ignoreChar);
    // Must be read before Advance moves the position on.
    const bool firstLine = layout_.LayoutLine() == 0;
    const HeadingSplit split = SplitHeading(line);
    const std::int32_t firstLayoutLine = layout_.Advance(line.size());
    // Comes before a new document is opened, so a finding about the last heading of a document is
    // listed under that document's label. Whatever line the reader gives next counts as the next
    // line, a 【書類名】 line included.
    if (pending_) ResolvePendingHeading(split);

    const bool docNameLine = split.IsTag() && split.headName == sectionNames_[1];
    // The document's label stands before the findings of its own 【書類名】 line.
    if (rules_.separateDocuments && docNameLine) StartDocument(split);
    // Input that came from HTML is exempt, as its first line need not be the heading.
    if (firstLine && !context_.result.htmlInput && !sjis::StartsWith(line, words_.docNameTag)) {
        listing_.ReportLine(format_codes::kFirstLine, words_.notFirstLine, "", 1);
    }

    // Skipped lines have already been counted by Advance, so layout lines reported after the
    // skipped part stay right. A 【書類名】 line passes, as it may start a document that has to be
    // checked.
    if (skipping_ && !docNameLine) return;

    // Once the limit is reached no later line is scanned, which also keeps the remark below to a
    // single one.
    if (listed_ && badChars_ < kBadCharReportLimit) {
        const BadCharScan scan = ScanBadChars(listing_, line, firstLayoutLine, badChars_,
                                              kBadCharReportLimit, rules_.chars);
        badChars_ = scan.reported;
        if (scan.limitReached) {
            listing_.ReportLine(format_codes::kCharacterLimit,
                                Sj("２０件以上の不正文字報告はしません"), "_", 0);
        }
    }

    // Runs before CheckTag on purpose. The line of the first 【要約】 tag finds the flag still off
    // here, and ApplySection adds the text behind that tag, so it is not counted twice.
    if (inAbstractText_ && !(split.IsTag() && split.headName == sectionNames_[1])) {
        abstractChars_ += CharsOutsideTags(line);
    }

    if (!split.HasAnyBracket()) return;
    // Lines with a single or reversed bracket count as well; leaving gaps in the sequence does no
    // harm to the order check.
    ++tagLines_;
    listing_.Refresh();
    if (!split.HasOpen() || !split.HasClose()) {
        Report(format_codes::kOneBracket, words_.oneBracket, "");
        return;
    }
    // Covers a line such as 】図１【, where both brackets exist but enclose nothing.
    if (split.closePos < split.openPos) {
        Report(format_codes::kBracketOrder, words_.bracketOrder, "");
        return;
    }
    CheckTag(split, firstLayoutLine);
}

// Asks only whether the line's tag begins with a double-byte digit: 【０００５】 satisfies the heading,
// 【図５】 does not. Width and sequence of the number are left to CheckParagraphTag.
void FormatChecker::ResolvePendingHeading(const HeadingSplit& split) {
    const bool paragraphNumber =
        split.IsTag() && !split.headName.empty() &&
        sjis::IsWideDigitCode(sjis::CharCode(sjis::LeftChars(split.headName, 1)));
    if (!paragraphNumber) {
        // Uses the stored position, because the finding belongs to the heading and the layout has
        // already moved on to the next line.
        listing_.ReportLine(format_codes::kNoParagraphAfter, words_.noParagraphAfter,
                            pending_->name, pending_->layoutLine);
    }
    pending_.reset();
}

// Returns the index of the section with exactly this name, or 0 for none. Entry 0 is left out of
// the search, which keeps 0 free for that meaning.
int FormatChecker::FindSection(std::string_view name) const {
    for (int i = 1; i <= SectionCount(); ++i) {
        if (name == sectionNames_[i]) return i;
    }
    // 【実施例１】, 【実施例２】 … stand for the section 実施例.
    if (rules_.numberedExamples && exampleIndex_ > 0 && InDescription() &&
        sjis::StartsWith(name, words_.example) && name.size() > words_.example.size()) {
        // The length test above leaves at least one character here, so the bare name does not
        // count as an empty number.
        const std::string_view rest = name.substr(words_.example.size());
        sjis::CharCursor cursor(rest);
        // Digits of either width are accepted. 【実施例２】 leaves ２ and gives the section, while
        // 【実施例の説明】 leaves other characters and gives 0.
        bool digits = true;
        while (!cursor.AtEnd()) {
            const sjis::CharRef ch = cursor.Next();
            const bool digit = ch.IsDoubleByte() ? sjis::IsWideDigitCode(ch.Code())
                                                 : (ch.bytes[0] >= '0' && ch.bytes[0] <= '9');
            if (!digit) digits = false;
        }
        if (digits) return exampleIndex_;
    }
    return 0;
}

// Sorts a well-formed tag by trying the handlers from the most exact match to the loosest: section
// names, outdated names, literature, claims, figures, formulas and last paragraph numbers. The
// first match takes the tag, and a name that fits none passes without a finding.
void FormatChecker::CheckTag(const HeadingSplit& split, std::int32_t firstLayoutLine) {
    const std::string_view name = split.headName;
    const BlankCount blankCount = CountLeadingBlanks(split.headBefore);
    // Measured in single-byte widths: the two double-byte blanks expected before a claim tag come
    // to 4.
    const int blanks = blankCount.units;
    // In HTML input a < before the bracket may be the start of markup, so it is not reported.
    if (!blankCount.stopChar.empty() &&
        !(context_.result.htmlInput && blankCount.stopChar == "<")) {
        Report(format_codes::kCharBeforeTag,
               Sj("【の前に不適切な文字「") + std::string(blankCount.stopChar) + Sj("」があります"),
               name);
    }

    // CheckLine has opened the document already.
    if (rules_.separateDocuments && name == sectionNames_[1]) return;

    // The switch has to come before FindSection, because the table still holds the patent name and
    // would not know this heading.
    if (name == words_.utilityTitle) {
        summary_.docKind |= kDocUtilityModel;
        SwitchToUtilityModel();
    } else if (name == words_.utilityClaims && !rules_.separateDocuments) {
        // The claims heading stands inside the description in this layout, so it proves both kinds
        // at once.
        summary_.docKind |= kDocUtilityModel | kDocDescription;
        SwitchToUtilityModel();
    }

    // Claims, drawings and other documents have the description's table loaded as well, but their
    // headings must not be recorded as its sections.
    const bool sectionsApply =
        !rules_.separateDocuments || InDescription() || docType_ == DocType::kAbstract;
    if (const int i = sectionsApply ? FindSection(name) : 0; i > 0) {
        bool closeNow = false;
        ApplySection(i, split, blanks, firstLayoutLine, closeNow);
        // closeNow is set only for an application form, which needs no final check.
        if (closeNow) Closing(true);
        return;
    }
    // Tried after the section search, so a name that the loaded table accepts is not reported as
    // outdated.
    if (InDescription() && CheckOutdatedHeading(name)) return;
    if (rules_.literatureNumbers && CheckLiteratureTag(name)) return;

    const std::size_t nameChars = sjis::CharCount(name);
    // 請求項 itself has three characters, so more than three means that something follows the word.
    if (nameChars > 3 && sjis::StartsWith(name, words_.claim)) {
        CheckClaimTag(split, blanks);
        return;
    }
    // Names beginning with 図面の, such as 【図面の簡単な説明】, also begin with 図 and would be read as a
    // figure with a bad number.
    if (nameChars > 1 && sjis::StartsWith(name, words_.figure) &&
        !sjis::StartsWith(name, words_.drawings)) {
        CheckFigureTag(split, blanks);
        return;
    }
    for (int kind = 1; kind <= 4; ++kind) {
        if (sjis::StartsWith(name, words_.formulaKinds[kind])) {
            CheckFormulaTag(kind, split, blanks);
            return;
        }
    }
    // An empty tag 【】 lands here too and is reported as a paragraph number that is not four wide.
    if (name.empty() || sjis::IsWideDigitCode(sjis::CharCode(sjis::LeftChars(name, 1)))) {
        CheckParagraphTag(split, blanks);
    }
}

// Returns true when the name was outdated and has been reported, which ends the sorting in
// CheckTag. Before the first 【書類名】 such a heading still shows that a description has begun.
bool FormatChecker::CheckOutdatedHeading(std::string_view name) {
    for (std::size_t k = 0; k < outdatedNames_.size(); ++k) {
        if (name == outdatedNames_[k]) {
            Report(format_codes::kOutdatedHeading, outdatedMessages_[k], name);
            if (docType_ == DocType::kUnlabelled) unlabelledContent_ = true;
            return true;
        }
    }
    return false;
}

bool FormatChecker::CheckLiteratureTag(std::string_view name) {
    const bool nonPatent = sjis::StartsWith(name, words_.nonPatentLiterature);
    if (!nonPatent && !sjis::StartsWith(name, words_.patentLiterature)) return false;
    const std::string& prefix = nonPatent ? words_.nonPatentLiterature : words_.patentLiterature;
    // A reference, so that the one body below keeps two separate sequences: 非特許文献１ may follow
    // 特許文献３ without a gap.
    int& last = nonPatent ? lastNonPatentLiterature_ : lastPatentLiterature_;
    const LiteratureNumber number = ParseLiteratureNumber(name.substr(prefix.size()));
    if (!number.valid || !FollowsOn(number.number, last, number.hasBranch)) {
        Report(format_codes::kLiteratureGap,
               nonPatent ? words_.nonPatentLiteratureGap : words_.patentLiteratureGap, name);
    }
    // An unreadable number leaves the count where it was, so the next tag is compared with the
    // last readable one.
    if (number.valid) last = number.number;
    return true;
}

// Records where a section stands and applies the rules tied to its row. The return value is not
// used by CheckTag; closeNow tells it that an application form was met and the listing has to be
// closed.
bool FormatChecker::ApplySection(int i, const HeadingSplit& split, int blanks,
                                 std::int32_t firstLayoutLine, bool& closeNow) {
    const std::string_view name = split.headName;
    // Entry 5 is the last section of the abstract, and later entries still hold description
    // sections, so either one ends the check. The place is stored first, or AbstractFinalCheck
    // would report the section just met as missing.
    if (!rules_.separateDocuments && (summary_.docKind & kDocAbstract) && i >= 5) {
        sectionPos_[i] = tagLines_;
        AbstractFinalCheck();
        ended_ = true;
        return false;
    }
    // A repeated heading overwrites its earlier place, so the order check goes by the last
    // occurrence.
    sectionPos_[i] = tagLines_;
    // Entry 1 is the document name itself and says nothing about content, hence the start at 2.
    if (docType_ == DocType::kUnlabelled && i >= 2) unlabelledContent_ = true;

    if (docType_ == DocType::kAbstract) {
        // The abstract's text starts after its 【要約】 tag.
        if (i == 2 && !inAbstractText_) {
            // Done for the first 【要約】 tag only. A second one is already counted by CheckLine,
            // because the flag is on by then.
            inAbstractText_ = true;
            abstractChars_ += CharsOutsideTags(split.headAfter);
        }
        // Leaves before the blank and paragraph rules below, which read rules_.sections and so
        // belong to the description's rows.
        return true;
    }

    // Reached only without separate documents, since CheckTag returns earlier for this heading
    // otherwise. The text behind the tag decides what the file is.
    if (i == 1) {
        const std::string_view after = split.headAfter;
        if (sjis::ContainsText(after, words_.description)) {
            summary_.docKind |= kDocDescription;
        } else if (sjis::ContainsText(after, words_.patentForm)) {
            listing_.ListLine(0, Sj("特許願書です"));
            summary_.docKind |= kDocApplicationForm;
            // A form is not checked further here: CheckTag closes the listing, and ended_ stops
            // the reading.
            closeNow = true;
            ended_ = true;
            return false;
        } else if (sjis::ContainsText(after, words_.utilityForm)) {
            listing_.ListLine(0, Sj("実用新案願書です"));
            summary_.docKind |= kDocUtilityModel;
            closeNow = true;
            ended_ = true;
            return false;
        } else if (sjis::ContainsText(after, words_.abstract)) {
            // The abstract may follow a description in the same file. The listing then names both,
            // and the description bit stays set so that AbstractFinalCheck can save its counts.
            if (summary_.docKind & kDocDescription) {
                listing_.ListLine(1, Sj("明細書、"));
            } else {
                context_.SetCaption(Sj("結果報告（要約書） - [ ") + context_.CurrentFileName() +
                                    " ]  ( " + std::to_string(state_.run.fileIndex) + " / " +
                                    std::to_string(state_.run.FileCount()) + " )");
            }
            listing_.ListLine(0, Sj("要約書です"));
            summary_.docKind |= kDocAbstract;
            abstractTable_ = true;
            // Entry 1 stays, as the document name belongs to both tables. Entries from 6 on keep
            // the description's names.
            for (int k = 2; k <= 5; ++k) {
                const SectionRow& row = rules_.abstractSections[k];
                sectionNames_[k] = Sj(row.patentName);
                sectionBlanks_[k] = row.blanks;
                sectionLevels_[k] = row.level;
                // After a description the places held its title and first sections.
                sectionPos_[k] = 0;
            }
        }
    }

    // After the switch to the abstract table, entry 2 is 【要約】, not the title.
    if (i == 2 && (summary_.docKind & kDocDescription) && !abstractTable_) {
        // Kept in the summary even when it is empty or breaks the width rule; only a title with
        // content is written to the listing.
        summary_.inventionTitle = std::string(sjis::TrimBlanks(split.headAfter));
        if (summary_.inventionTitle.empty()) {
            Report(format_codes::kTitleEmpty, Sj("発明の名称の内容の記載がありません"), name);
        } else {
            if (rules_.titleSingleByteRule && !sjis::IsAllDoubleByte(summary_.inventionTitle)) {
                Report(format_codes::kTitleHalfWidth,
                       std::string(name) + Sj("に半角文字があります"), name);
            }
            WriteTitle(summary_.inventionTitle);
        }
    }
    // A file whose first line names no document is taken for a description once a heading from
    // entry 3 on turns up.
    if (i >= 3 && summary_.docKind == 0) summary_.docKind |= kDocDescription;

    if (rules_.countsBlanks && state_.settings.checkBlanks && blanks != sectionBlanks_[i]) {
        // The table holds single-byte widths and the message speaks of double-byte characters, so
        // 4 is shown as 2.
        Report(format_codes::kTagBlanks,
               Sj("【の前の空白の数（") + sjis::NumText(sectionBlanks_[i] / 2) +
                   Sj("文字）が違います"),
               name);
    }
    if (rules_.previousLineRules && state_.settings.checkParagraphs) {
        const PreviousLine previous = rules_.sections[i].previousLine;
        const bool afterParagraph = firstLayoutLine == lastParagraphLayout_ + 1;
        if (previous == PreviousLine::kParagraphNumber && !afterParagraph) {
            Report(format_codes::kNoParagraphBefore, words_.noParagraphBefore, name);
        }
        if (previous == PreviousLine::kNoParagraphNumber && afterParagraph) {
            Report(format_codes::kParagraphBefore, words_.paragraphBefore, name);
        }
    }
    if (rules_.nextLineParagraphRule && state_.settings.checkParagraphs &&
        rules_.sections[i].kind == SectionKind::kText) {
        // Judged by ResolvePendingHeading on the next line, or by FinishDocument if the file ends
        // here under the separate-document rules.
        pending_ = PendingHeading{std::string(name), layout_.LayoutLine()};
    }
    // Takes effect from the next line on; CheckLine then lets only a 【書類名】 line through.
    if (!sequenceListing_.empty() && name == sequenceListing_) skipping_ = true;
    return true;
}

// Breaks a long title by characters, not bytes, so no double-byte character is cut. A title of 50
// characters gives a row of 40 and an indented row of 10.
void FormatChecker::WriteTitle(std::string_view title) {
    constexpr std::size_t kTitleChars = 40;
    const std::string head = Sj("【発明の名称】　");
    if (sjis::CharCount(title) > kTitleChars) {
        listing_.ListLine(0, head + std::string(sjis::LeftChars(title, kTitleChars)));
        listing_.ListLine(0,
                          std::string(20, ' ') + std::string(sjis::CharsFrom(title, kTitleChars)));
    } else {
        listing_.ListLine(0, head + std::string(title));
    }
    listing_.ListLine(0, "");
}

void FormatChecker::CheckClaimTag(const HeadingSplit& split, int blanks) {
    summary_.docKind |= kDocDescription;
    if (docType_ == DocType::kUnlabelled) unlabelledContent_ = true;
    // 4 single-byte widths are the two double-byte blanks that the message names.
    if (rules_.countsBlanks && state_.settings.checkBlanks && blanks != 4) {
        Report(format_codes::kTagBlanks, words_.blanks2, split.headName);
    }
    const int number = sjis::TagNumber(split.headName.substr(words_.claim.size()));
    if (!IsNextNumber(number, lastClaim_))
        Report(format_codes::kClaimGap, words_.claimGap, split.headName);
    // The number read becomes the new base even after a gap, so a jump from 2 to 4 is reported
    // once and the next tag is measured against 4.
    lastClaim_ = number;
    ++claimTags_;
}

// Checks a figure tag under one of two number rules. Where branches are allowed the parsed number
// and branch are judged; otherwise the text must be one plain wide number.
void FormatChecker::CheckFigureTag(const HeadingSplit& split, int blanks) {
    summary_.docKind |= kDocDescription;
    if (docType_ == DocType::kUnlabelled) unlabelledContent_ = true;
    // Makes sections that are needed only with figures count as missing in MissingRemark.
    figureSeen_ = true;
    if (rules_.countsBlanks && state_.settings.checkBlanks && blanks != 4) {
        Report(format_codes::kTagBlanks, words_.blanks2, split.headName);
    }
    const std::string_view rest = split.headName.substr(words_.figure.size());
    if (rules_.figureBranches) {
        const FigureNumber figure = ParseFigureNumber(rest);
        if (!figure.hasDigits || !figure.branchValid) {
            Report(format_codes::kFigureNotDigit, words_.figureNotDigit, split.headName);
        } else if (!FollowsOn(figure.number, lastFigure_, figure.hasBranch)) {
            Report(format_codes::kFigureGap, words_.figureGap, split.headName);
        }
        // A malformed tag still moves the count on, so that one typo gives one finding.
        lastFigure_ = sjis::TagNumber(rest);
        return;
    }
    const int number = sjis::TagNumber(rest);
    // The number is written back in wide digits and compared with the text, so 【図３】 passes while a
    // tag with a letter after the digit differs and is reported.
    if (sjis::WideNumText(number) != rest) {
        Report(format_codes::kFigureNotDigit, words_.figureNotDigit, split.headName);
    } else if (!sjis::IsAllDoubleByte(rest)) {
        Report(format_codes::kNotWide, words_.notWide, split.headName);
    } else if (!IsNextNumber(number, lastFigure_)) {
        Report(format_codes::kFigureGap, words_.figureGap, split.headName);
    }
    lastFigure_ = number;
}

// The tests are independent of one another, so one tag can give several findings, for example
// wrong blanks and a gap.
void FormatChecker::CheckFormulaTag(int kind, const HeadingSplit& split, int blanks) {
    const std::string_view name = split.headName;
    const std::string& kindChar = words_.formulaKinds[kind];
    if (name == kindChar) Report(format_codes::kTagShort, words_.tooShort, name);
    if (rules_.countsBlanks && state_.settings.checkBlanks && blanks != 0)
        Report(format_codes::kTagBlanks, words_.blanks0, name);
    // A single byte behind the bracket is let pass; from two bytes on the rest of the line is
    // reported.
    if (state_.settings.checkBlanks && split.headAfter.size() > 1)
        Report(format_codes::kAfterClose, words_.afterClose, name);
    const std::string_view rest = name.substr(kindChar.size());
    if (!sjis::IsAllDoubleByte(rest)) Report(format_codes::kNotWide, words_.notWide, name);
    const int number = sjis::TagNumber(rest);
    // Sequence is a matter of the paragraph setting here, unlike for claims and figures, and runs
    // separately for each formula kind.
    if (state_.settings.checkParagraphs && !IsNextNumber(number, lastFormula_[kind])) {
        Report(format_codes::kFormulaGap, kindChar + words_.numberGap, name);
    }
    lastFormula_[kind] = number;
}

void FormatChecker::CheckParagraphTag(const HeadingSplit& split, int blanks) {
    const std::string_view name = split.headName;
    // Returns before the counters are touched, so a misplaced number does not enter the paragraph
    // count. An empty tag goes on to the width test, where it is reported.
    if (rules_.separateDocuments && !name.empty() &&
        (docType_ == DocType::kClaims || docType_ == DocType::kAbstract)) {
        Report(format_codes::kNoParagraphHere, words_.noParagraphHere, name);
        return;
    }
    if (IsParagraphNumberWidth(name, rules_.fiveDigitParagraphs)) {
        const int number = sjis::TagNumber(name);
        if (state_.settings.checkParagraphs) {
            // 6 single-byte widths are three double-byte blanks. The test needs the paragraph
            // setting and the blank setting together.
            if (rules_.countsBlanks && state_.settings.checkBlanks && blanks != 6) {
                Report(format_codes::kTagBlanks, words_.blanks3, name);
            }
            if (!IsNextNumber(number, lastParagraph_))
                Report(format_codes::kParagraphGap, words_.paragraphGap, name);
        }
        // Updated even with the paragraph checks off, because the summary takes its paragraph
        // count from here.
        lastParagraph_ = number;
    } else {
        Report(format_codes::kParagraphDigits, words_.notFourWide, name);
    }
    // Set for a malformed number too, so the heading below it is not also reported for having no
    // paragraph number before it.
    lastParagraphLayout_ = layout_.LayoutLine();
}

// Writes the first part of the row only. The caller must write the remark next and count the
// finding, as both depend on the section's level.
void FormatChecker::WriteMissingLine(int index) {
    listing_.ListLine(1, words_.starPrefix + sectionNames_[index] + Sj("】がありません"));
}

// Unlike a missing section, a misplaced one needs no remark, so the finding is counted here at
// once.
void FormatChecker::WriteOrderLine(int index) {
    const std::string message =
        words_.starPrefix + sectionNames_[index] + Sj("】の順番が間違っています");
    listing_.ListLine(0, message);
    listing_.CountFinding(format_codes::kSectionOrder, message);
}

// Turns a section's level into the remark behind its missing line and sets `counted` to whether
// the absence is an error. Only a section that depends on figures, in a text without any, is left
// uncounted.
std::string FormatChecker::MissingRemark(SectionLevel level, bool& counted) const {
    counted = true;
    switch (level) {
        case SectionLevel::kRequired:
            return words_.required;
        case SectionLevel::kRecommended:
            return words_.recommended;
        case SectionLevel::kNone:
            return "";
        case SectionLevel::kIfFigures: {
            // A drawings document may stand after the description, and its tags are then unread
            // when this runs, so the survey made beforehand answers for it.
            const bool figures = figureSeen_ || (rules_.separateDocuments && drawingsDocument_);
            counted = figures;
            return figures ? words_.figuresSeen : words_.noFigures;
        }
    }
    return "";
}

// Checks the five entries of the abstract for absence and order, then writes its length. Without
// separate documents it also stores the counts of a description that came before.
void FormatChecker::AbstractFinalCheck() {
    if (!rules_.separateDocuments && (summary_.docKind & kDocDescription)) {
        // The description before the abstract has been read to its end: the later
        // tasks work on its counts, not on those of the previous file.
        const Totals totals = CurrentTotals();
        summary_.claimCount = totals.claims;
        summary_.paragraphCount = totals.paragraphs;
        for (int k = 1; k <= 4; ++k) summary_.formulaCounts[k] = totals.formulas[k];
    }
    for (int k = 1; k <= 5; ++k) {
        // 0 means that the heading was not met in this document.
        if (sectionPos_[k] == 0) {
            WriteMissingLine(k);
            std::string remark;
            if (!rules_.separateDocuments) {
                remark = k == 5 ? words_.ifFigures : words_.required;
            } else if (sectionLevels_[k] == SectionLevel::kIfFigures) {
                // The figures stand in another document, so the remark states the condition
                // instead of claiming that figures were or were not seen.
                remark = words_.ifFigures;
            } else {
                bool counted = true;
                remark = MissingRemark(sectionLevels_[k], counted);
            }
            listing_.ListLine(0, remark);
            listing_.CountFinding(format_codes::kSectionMissing, sectionNames_[k] + remark);
        }
        int before = sectionPos_[k - 1];
        // Without this rule only the direct neighbour is compared. With places 1, 5, 0, 3 the
        // fourth section has a missing neighbour and passes; walking back finds 5, which is
        // greater than 3, and reports it.
        if (rules_.nearestPresentOrder) {
            // The work is done in the condition: it loads each earlier place into `before` and
            // stops at the first that is not 0.
            for (int j = k - 1; j >= 1 && (before = sectionPos_[j]) == 0; --j) {
            }
        }
        // A missing section has place 0, below that of any section met, so it must be kept out of
        // the order test.
        if (before > sectionPos_[k] && sectionPos_[k] != 0) {
            WriteOrderLine(k);
            listing_.ListLine(0, "");
        }
    }
    listing_.ListLine(0, "");
    WriteAbstractLength();
}

// Measures the abstract in one of two ways: by the characters counted in its text, or roughly by
// the size of the whole working file.
void FormatChecker::WriteAbstractLength() {
    if (rules_.abstractTextLength) {
        const std::string chars = sjis::NumText(static_cast<std::int64_t>(abstractChars_));
        // Exactly 200 and exactly 400 characters are both accepted.
        if (abstractChars_ > 400) {
            listing_.ReportLine(format_codes::kAbstractLong,
                                Sj("要約書の文字数が、") + chars +
                                    Sj("文字もあり、多いです(400文字以内、200～400文字が望ましい)"),
                                "_", 0);
        } else if (abstractChars_ < 200) {
            const std::string message = Sj("要約書の文字数が、") + chars +
                                        Sj("文字しかなく、少ないです(200～400文字が望ましい)");
            listing_.ListLine(0, message);
            // A short text is only undesirable, so it is noted without being counted as an error,
            // while one that is too long is reported.
            listing_.NoteFinding(format_codes::kAbstractShort, "_", 0, message, false);
        } else {
            listing_.ListLine(0,
                              Sj("要約書の文字数は、") + chars + Sj("文字あります(400文字以内)"));
        }
        return;
    }
    const std::int64_t bytes = FileByteSize(context_.result.workFile);
    // Takes two bytes for a character, so the limits of 800 and 200 bytes below stand for 400 and
    // 100 characters. Tags and line ends are part of the size.
    const std::string chars = sjis::NumText(bytes / 2);
    const std::string range = Sj("文字程度が適正)");
    if (bytes > 800) {
        listing_.ListLine(
            0, Sj("要約書の文字数が、") + chars + Sj("文字もあり、多いです(100～400") + range);
    } else if (bytes < 200) {
        listing_.ListLine(
            0, Sj("要約書の文字数が、") + chars + Sj("文字しかなく、少ないです(100～400") + range);
    } else {
        listing_.ListLine(0,
                          Sj("要約書の文字数は、") + chars + Sj("文字あります(100～400") + range);
    }
    listing_.ListLine(0, "");
}

// Goes through the loaded table once for missing sections and for sections behind their
// successors. It adds to the error count, so it must run before the verdict is written.
void FormatChecker::DescriptionSectionCheck() {
    for (int i = 1; i <= SectionCount(); ++i) {
        // Sections of level kNone are optional and are listed as missing only where the rules ask
        // for it.
        if (sectionPos_[i] == 0 &&
            (rules_.reportsOptionalMissing || sectionLevels_[i] != SectionLevel::kNone)) {
            WriteMissingLine(i);
            bool counted = true;
            const std::string remark = MissingRemark(sectionLevels_[i], counted);
            listing_.ListLine(0, remark);
            const std::string message = sectionNames_[i] + remark;
            if (counted) {
                listing_.CountFinding(format_codes::kSectionMissing, message);
            } else {
                // A section that is not needed because there are no figures stays on record
                // without raising the error count.
                listing_.NoteFinding(format_codes::kSectionMissing, "_", 0, message, false);
            }
        }
        int before = sectionPos_[i - 1];
        if (rules_.nearestPresentOrder) {
            // Same walk back to the nearest section present as in AbstractFinalCheck.
            for (int j = i - 1; j >= 1 && (before = sectionPos_[j]) == 0; --j) {
            }
        }
        // Places 4 for one section and 2 for the next mean that the next one stands earlier in the
        // text, so it is reported as out of order.
        if (before > sectionPos_[i] && sectionPos_[i] != 0) WriteOrderLine(i);
    }
}

// Must be called before ResetDocumentState, which sets these counters to 0.
Totals FormatChecker::CurrentTotals() const {
    Totals totals;
    totals.claims = lastClaim_;
    totals.paragraphs = lastParagraph_;
    totals.figures = lastFigure_;
    totals.formulas = lastFormula_;
    return totals;
}

// Ends a description when the file is not split into documents. With separate documents
// FinishDocument and Run share these steps, because the claim count may come from another
// document.
void FormatChecker::DescriptionFinalCheck() {
    DescriptionSectionCheck();
    const Totals totals = CurrentTotals();
    summary_.claimCount = totals.claims;
    summary_.paragraphCount = totals.paragraphs;
    for (int k = 1; k <= 4; ++k) summary_.formulaCounts[k] = totals.formulas[k];
    WriteVerdictAndSummary(totals);
}

void FormatChecker::WriteVerdictAndSummary(const Totals& totals) {
    // Read before anything is written, so the verdict covers exactly the findings made up to this
    // point.
    const int errors = listing_.ErrorCount();
    if (errors == 0) {
        listing_.SetColor(colors::kOrange);
        listing_.ListLine(0, Sj("間違いはありません"));
    } else {
        listing_.SetColor(colors::kMagenta);
        listing_.ListLine(0, Sj("間違いが") + sjis::NumText(errors) + Sj("個 あります"));
    }

    // Labels and values alternate in colour on one row; the empty ListLine after the last value
    // ends it.
    auto black = [&](const std::string& text) {
        listing_.SetColor(colors::kBlack);
        listing_.ListLine(1, text);
    };
    auto blue = [&](int value) {
        listing_.SetColor(colors::kBlue);
        listing_.ListLine(1, sjis::NumText(value));
    };
    listing_.SetColor(colors::kBlack);
    listing_.ListLine(0, "");
    black(Sj("総数 ：  請求項:"));
    blue(totals.claims);
    black(Sj(" 段落:"));
    blue(totals.paragraphs);
    black(Sj(" 図:"));
    blue(totals.figures);
    for (int k = 1; k <= 4; ++k) {
        // Formula kinds that do not occur are left out, while claims, paragraphs and figures are
        // shown even at 0.
        if (totals.formulas[k] > 0) {
            black(" " + words_.formulaKinds[k] + ":");
            blue(totals.formulas[k]);
        }
    }
    listing_.ListLine(0, "");
    // The colour stays in force in the listing, so it is set back for whatever is written next.
    listing_.SetColor(colors::kBlack);
}

// Closes the document before, then sets type, table and counters for the new one from the text
// behind 【書類名】.
void FormatChecker::StartDocument(const HeadingSplit& split) {
    // Has to come first: it reads the type, places and counters of the old document, which are
    // overwritten below.
    FinishDocument();
    const std::string_view after = sjis::TrimAllBlanks(split.headAfter);
    ResetDocumentState();

    if (documents_ > 0) listing_.ListLine(0, "");
    ++documents_;
    listing_.SetColor(colors::kFormatTitle);
    listing_.ListLine(0, Sj("＜") + std::string(after) + Sj("＞"));
    listing_.SetColor(colors::kBlack);

    if (sjis::ContainsText(after, words_.description)) {
        docType_ = DocType::kDescription;
        summary_.docKind |= kDocDescription;
    } else if (sjis::ContainsText(after, words_.utilityClaims)) {
        docType_ = DocType::kClaims;
        // A claims document counts as part of a description, so Run writes the verdict and totals
        // even when no description stands in the file.
        summary_.docKind |= kDocDescription | kDocUtilityModel;
    } else if (sjis::ContainsText(after, words_.claimsDocument)) {
        docType_ = DocType::kClaims;
        summary_.docKind |= kDocDescription;
    } else if (sjis::ContainsText(after, words_.abstract)) {
        docType_ = DocType::kAbstract;
        // The caption names an abstract only when no description or claims came before it.
        if (!(summary_.docKind & kDocDescription)) {
            context_.SetCaption(Sj("結果報告（要約書） - [ ") + context_.CurrentFileName() +
                                " ]  ( " + std::to_string(state_.run.fileIndex) + " / " +
                                std::to_string(state_.run.FileCount()) + " )");
        }
        summary_.docKind |= kDocAbstract;
    } else if (sjis::ContainsText(after, words_.patentForm)) {
        docType_ = DocType::kForm;
        summary_.docKind |= kDocApplicationForm;
    } else if (sjis::ContainsText(after, words_.utilityForm)) {
        docType_ = DocType::kForm;
        summary_.docKind |= kDocUtilityModel;
    } else if (sjis::ContainsText(after, words_.drawingsDocument)) {
        docType_ = DocType::kDrawings;
    } else {
        docType_ = DocType::kOther;
    }

    // Needs docType_ to be settled and sets the places to 0, so the place of 【書類名】 can be stored
    // only afterwards.
    LoadTable(docType_ == DocType::kAbstract ? rules_.abstractSections : rules_.sections);
    // The line is counted as a tag line after its label is written.
    sectionPos_[1] = tagLines_ + 1;
    // The application form is checked against the description by the form check.
    skipping_ = docType_ == DocType::kForm;
}

// Runs the final check that fits the type of the document just read and keeps its totals for Run.
// It is called for every new 【書類名】 and once more at the end of the file.
void FormatChecker::FinishDocument() {
    // Still set only when the heading was the last line of the file, as CheckLine resolves it
    // before opening another document.
    if (pending_) {
        listing_.ReportLine(format_codes::kNoParagraphAfter, words_.noParagraphAfter,
                            pending_->name, pending_->layoutLine);
        pending_.reset();
    }
    switch (docType_) {
        case DocType::kUnlabelled:
            // The first 【書類名】 also ends the lines before it. If they held no description heading,
            // checking them would list the sections as missing.
            if (!unlabelledContent_) return;
            [[fallthrough]];
        case DocType::kDescription:
            DescriptionSectionCheck();
            descriptionTotals_ = CurrentTotals();
            return;
        case DocType::kClaims:
            // Asks for any claim tag at all; a wrong first number has been reported as a gap
            // already.
            if (claimTags_ == 0) {
                const std::string message = words_.starPrefix + Sj("請求項１】がありません");
                listing_.ListLine(0, message);
                listing_.CountFinding(format_codes::kNoFirstClaim, message);
            }
            claimsDocumentCount_ = lastClaim_;
            return;
        case DocType::kAbstract:
            AbstractFinalCheck();
            return;
        case DocType::kDrawings:
        case DocType::kForm:
        case DocType::kOther:
            return;
    }
}

// Ends the listing of a run. For an unlisted run it discards the output, by cancelling the print
// job when printing and by clearing the listing otherwise.
void FormatChecker::Closing(bool applicationForm) {
    if (!applicationForm) listing_.ListLine(0, "");
    if (!listed_) {
        if (listing_.Printing()) {
            listing_.CancelPrintJob();
        } else {
            listing_.ClearListing();
        }
    }
}

// Lets a Listing work as usual, error count included, while nothing is drawn.
class NullCanvas : public ListingCanvas {
  public:
    void Clear() override {}
    void DrawText(std::int32_t, std::int32_t, std::string_view, Rgb) override {}
    void DrawLine(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Rgb, LineStyle) override {
    }
};

}  // namespace

// Runs the check under rules that the caller has chosen and stores the summary in the task's
// result as well as returning it.
FormatSummary FormatCheckWith(TaskContext& context, const LayoutRules& rules, bool drawingsDocument,
                              bool listed) {
    FormatChecker checker(context, rules, drawingsDocument, listed);
    context.result.summary = checker.Run();
    return context.result.summary;
}

FormatSummary FormatCheck(TaskContext& context, bool listed) {
    const ProgramState& state = context.state;
    LayoutSurvey survey;
    // With the old layout set there is nothing to decide, so the file is not surveyed and the
    // survey keeps its default values.
    if (state.settings.layoutProfile != LayoutProfile::kOld) {
        survey = SurveyLayout(context.result.workFile, state.settings.ignoreChar);
    }
    const bool current = UsesCurrentLayout(state.settings.layoutProfile, survey);
    return FormatCheckWith(context, current ? CurrentLayoutRules() : OldLayoutRules(),
                           survey.drawingsDocument, listed);
}

// Runs the check for its summary alone. `nowhere` and `quiet` are locals that the check writes to,
// so neither may be used after this returns.
FormatSummary FormatCheckSilently(const TaskContext& context) {
    // A streaming listing cannot take back rows it has handed on, and a print
    // job of several files would lose earlier files' pages: the quiet check
    // writes nowhere.
    NullCanvas nowhere;
    Listing quiet(nowhere);
    TaskContext quietContext{context.state, context.result, quiet, context.ui, context.window};
    return FormatCheck(quietContext, /*listed=*/false);
}

}  // namespace kiran
