/*
 * Reads the working file line by line and reports breaches of the section, numbering and
 * indentation rules. CheckLine advances the layout counter and passes well-formed bracket lines to
 * CheckTag, which picks the handler for a section, claim, figure, formula or paragraph number. The
 * handlers keep the last numbers and the section positions in the checker and set docKind bits
 * that steer how later lines are read. A final check then judges missing and misplaced sections
 * from those positions: for a description at the end of the file, for an abstract at the first
 * heading with index 5 or higher.
 */
#include "checks/format_check.h"

#include <array>
#include <string>

#include "checks/char_rules.h"
#include "checks/format_sections.h"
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
    std::string utilityTitle = Sj("考案の名称");
    std::string utilityClaims = Sj("実用新案登録請求の範囲");
    std::string claim = Sj("請求項");
    std::string figure = Sj("図");
    // Keeps headings that begin with 図面の from being taken for figure tags.
    std::string drawings = Sj("図面の");
    // Index 0 is a filler so that the index equals the formula kind, 1 to 4.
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
};

// Holds the state of one run. Run resets the section tables but not the counters below, so a
// checker object serves for a single run.
class FormatChecker {
  public:
    explicit FormatChecker(TaskContext& context)
        : context_(context), state_(context.state), listing_(context.listing) {}

    void Run();

  private:
    void ResetTables();
    void CheckLine(std::string& line);
    void CheckTag(const HeadingSplit& split, std::int32_t firstLayoutLine);
    // Returns false when the check ends at once (an abstract's final check ran).
    bool ApplySection(int index, const HeadingSplit& split, int blanks,
                      std::int32_t firstLayoutLine, bool& closeNow);
    void CheckClaimTag(const HeadingSplit& split, int blanks);
    void CheckFigureTag(const HeadingSplit& split, int blanks);
    void CheckFormulaTag(int kind, const HeadingSplit& split, int blanks);
    void CheckParagraphTag(const HeadingSplit& split, int blanks);
    void SwitchToUtilityModel();
    void WriteTitle(std::string_view title);
    void AbstractFinalCheck();
    void DescriptionFinalCheck();
    void Closing(bool applicationForm);
    // The line number is the counter's value at the time of the call. CheckLine has advanced it by
    // then, so a finding on a line that fills several layout lines carries the last of them.
    void Report(const std::string& message, std::string_view kind) {
        listing_.ReportLine(message, kind, layout_.LayoutLine());
    }
    void WriteMissingLine(int index);
    void WriteOrderLine(int index);

    TaskContext& context_;
    ProgramState& state_;
    Listing& listing_;
    Words words_;

    // The working copy of the section table. It starts with the patent names and is partly
    // overwritten when the document proves to be a utility model or an abstract, so compare
    // headings with this and not with the constant table.
    std::array<std::string, kSectionCount + 1> sectionNames_;
    std::array<int, kSectionCount + 1> sectionBlanks_{};
    std::array<SectionLevel, kSectionCount + 1> sectionLevels_{};
    // The value of tagLines_ at each heading, 0 while the heading has not been seen. A repeated
    // heading overwrites the earlier position.
    std::array<int, kSectionCount + 1> sectionPos_{};
    bool utilityTable_ = false;

    // Counts lines holding any bracket, malformed ones included. The values serve to compare the
    // order of headings and are not line numbers of the file.
    int tagLines_ = 0;
    LayoutCounter layout_;
    int lastClaim_ = 0;
    int lastFigure_ = 0;
    bool figureSeen_ = false;
    std::array<int, 5> lastFormula_{};
    int lastParagraph_ = 0;
    // Layout line on which the latest paragraph number ended. With -2 the following line would be
    // -1, so no heading seems to follow a paragraph number before one was read.
    std::int32_t lastParagraphLayout_ = -2;
    int badChars_ = 0;
    // Set by ApplySection to stop the reading loop and to keep Run from doing its own final steps.
    bool ended_ = false;
};

void FormatChecker::ResetTables() {
    for (int i = 0; i <= kSectionCount; ++i) {
        sectionNames_[i] = Sj(kDescriptionSections[i].patentName);
        sectionBlanks_[i] = kDescriptionSections[i].blanks;
        sectionLevels_[i] = kDescriptionSections[i].level;
    }
    sectionPos_.fill(0);
    utilityTable_ = false;
}

void FormatChecker::SwitchToUtilityModel() {
    if (utilityTable_) return;
    utilityTable_ = true;
    // These are the rows whose patent and utility names differ; the other rows read the same in
    // both.
    for (int i : {2, 3, 4, 5, 7, 9, 11}) sectionNames_[i] = Sj(kDescriptionSections[i].utilityName);
    // Replaces the level that depends on figures, so a missing section 12 gets no remark but is
    // counted whether or not figures were seen.
    sectionLevels_[12] = SectionLevel::kNone;
}

void FormatChecker::Run() {
    context_.ui.SetBusy(true);
    ResetTables();
    // The handlers only add bits, so what an earlier document left here would otherwise mix with
    // this one.
    state_.docKind = 0;
    listing_.SetTask("format");
    listing_.ResetErrorCount();
    listing_.ClearListing();

    listing_.SetColor(colors::kFormatTitle);
    listing_.ListLine(0, "");
    listing_.ListLine(0, Sj("書式チェック - [ ") + context_.CurrentFileName() + " ]");
    listing_.ListLine(0, "");
    listing_.SetColor(colors::kBlack);

    LineReader reader;
    if (!reader.Open(context_.result.workFile)) {
        // The driver reports a missing working file before any task runs.
        context_.ui.SetBusy(false);
        return;
    }
    std::string line;
    while (!ended_ && reader.ReadLine(line)) CheckLine(line);
    reader.Close();

    // If ended_ is set, the outcome was settled while reading: Closing(true) ran for an
    // application form, or AbstractFinalCheck for an abstract.
    if (!ended_) {
        if (state_.docKind & kDocDescription) DescriptionFinalCheck();
        Closing(false);
    }
    context_.ui.SetBusy(false);
}

void FormatChecker::CheckLine(std::string& line) {
    StripIgnoredLead(line, state_.ignoreChar);
    if (layout_.LayoutLine() == 0 && !state_.htmlInput &&
        !sjis::StartsWith(line, words_.docNameTag)) {
        listing_.ReportLine(words_.notFirstLine, "", 1);
    }
    const HeadingSplit split = SplitHeading(line);
    const std::int32_t firstLayoutLine = layout_.Advance(line.size());

    // The count is handed to the scan and taken back, so the limit holds for the whole file and
    // not per line. Once it is reached, later lines are not scanned.
    if (state_.Task(kTaskFormatCheck) && badChars_ < kBadCharReportLimit) {
        const BadCharScan scan =
            ScanBadChars(listing_, line, firstLayoutLine, badChars_, kBadCharReportLimit);
        badChars_ = scan.reported;
        if (scan.limitReached) {
            listing_.ReportLine(Sj("２０件以上の不正文字報告はしません"), "_", 0);
        }
    }

    if (!split.HasAnyBracket()) return;
    // Counted before the bracket tests below, so a malformed line also moves the position on.
    ++tagLines_;
    listing_.Refresh();
    if (!split.HasOpen() || !split.HasClose()) {
        Report(words_.oneBracket, "");
        return;
    }
    if (split.closePos < split.openPos) {
        Report(words_.bracketOrder, "");
        return;
    }
    CheckTag(split, firstLayoutLine);
}

void FormatChecker::CheckTag(const HeadingSplit& split, std::int32_t firstLayoutLine) {
    const std::string_view name = split.headName;
    const BlankCount blankCount = CountLeadingBlanks(split.headBefore);
    const int blanks = blankCount.units;
    // HTML input may have a "<" in front of the bracket; other stop characters are reported. The
    // tag is still checked afterwards.
    if (!blankCount.stopChar.empty() && !(state_.htmlInput && blankCount.stopChar == "<")) {
        Report(Sj("【の前に不適切な文字「") + std::string(blankCount.stopChar) + Sj("」があります"),
               name);
    }

    // Has to run before the section loop: until the switch the table holds the patent names, and
    // 考案の名称 would not be found at index 2.
    if (name == words_.utilityTitle) {
        state_.docKind |= kDocUtilityModel;
        SwitchToUtilityModel();
    } else if (name == words_.utilityClaims) {
        state_.docKind |= kDocUtilityModel | kDocDescription;
        SwitchToUtilityModel();
    }

    // Whole names are compared here before the prefix tests below, so 図面の簡単な説明 is met as a section
    // although it begins with 図.
    for (int i = 1; i <= kSectionCount; ++i) {
        if (name == sectionNames_[i]) {
            bool closeNow = false;
            ApplySection(i, split, blanks, firstLayoutLine, closeNow);
            if (closeNow) Closing(true);
            return;
        }
    }

    const std::size_t nameChars = sjis::CharCount(name);
    // 請求項 itself has three characters, so at least one more must follow for the tag to count as a
    // numbered claim.
    if (nameChars > 3 && sjis::StartsWith(name, words_.claim)) {
        CheckClaimTag(split, blanks);
        return;
    }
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
        // Names that match none of the tests, such as 実施例１, leave without a finding.
        CheckParagraphTag(split, blanks);
    }
}

bool FormatChecker::ApplySection(int i, const HeadingSplit& split, int blanks,
                                 std::int32_t firstLayoutLine, bool& closeNow) {
    const std::string_view name = split.headName;
    if ((state_.docKind & kDocAbstract) && i >= 5) {
        // Recorded before the final check so that 選択図, index 5, counts as present when it is the
        // heading that ends the abstract. The indentation and paragraph rules below are not
        // applied to this heading.
        sectionPos_[i] = tagLines_;
        AbstractFinalCheck();
        ended_ = true;
        return false;
    }
    sectionPos_[i] = tagLines_;

    if (i == 1) {
        const std::string_view after = split.headAfter;
        if (sjis::ContainsText(after, words_.description)) {
            state_.docKind |= kDocDescription;
        } else if (sjis::ContainsText(after, words_.patentForm)) {
            listing_.ListLine(0, Sj("特許願書です"));
            state_.docKind |= kDocApplicationForm;
            // Nothing after this line is checked for an application form; CheckTag calls
            // Closing(true) when it sees the flag.
            closeNow = true;
            ended_ = true;
            return false;
        } else if (sjis::ContainsText(after, words_.utilityForm)) {
            listing_.ListLine(0, Sj("実用新案願書です"));
            state_.docKind |= kDocUtilityModel;
            closeNow = true;
            ended_ = true;
            return false;
        } else if (sjis::ContainsText(after, words_.abstract)) {
            if (state_.docKind & kDocDescription) {
                listing_.ListLine(1, Sj("明細書、"));
            } else {
                context_.ui.SetCaption(Sj("結果報告（要約書） - [ ") + context_.CurrentFileName() +
                                       " ]  ( " + std::to_string(state_.fileIndex) + " / " +
                                       std::to_string(state_.FileCount()) + " )");
            }
            listing_.ListLine(0, Sj("要約書です"));
            state_.docKind |= kDocAbstract;
            // Puts 要約, 課題, 解決手段 and 選択図 at indices 2 to 5, all expected without indentation. From
            // here on the section loop in CheckTag finds these names instead of the description's.
            for (int k = 0; k < 4; ++k) {
                sectionNames_[k + 2] = Sj(kAbstractSections[k]);
                sectionBlanks_[k + 2] = 0;
                sectionLevels_[k + 2] =
                    k + 2 == 5 ? SectionLevel::kRecommended : SectionLevel::kNone;
            }
        }
    }

    if (i == 2 && (state_.docKind & kDocDescription)) {
        state_.inventionTitle = std::string(sjis::TrimBlanks(split.headAfter));
        if (state_.inventionTitle.empty()) {
            Report(Sj("発明の名称の内容の記載がありません"), name);
        } else {
            WriteTitle(state_.inventionTitle);
        }
    }
    // Without a recognised 書類名 the document counts as a description from its first later section
    // heading on, so that DescriptionFinalCheck still runs.
    if (i >= 3 && state_.docKind == 0) state_.docKind |= kDocDescription;

    // Blanks are held in half-width units while the message speaks of full-width characters: an
    // expected 4 is shown as 2.
    if (state_.checkBlanks && blanks != sectionBlanks_[i]) {
        Report(Sj("【の前の空白の数（") + sjis::NumText(sectionBlanks_[i] / 2) +
                   Sj("文字）が違います"),
               name);
    }
    if (state_.checkParagraphs && i >= 5 && i <= 11 &&
        firstLayoutLine != lastParagraphLayout_ + 1) {
        Report(words_.noParagraphBefore, name);
    }
    if (state_.checkParagraphs && (i <= 4 || i == 12) &&
        firstLayoutLine == lastParagraphLayout_ + 1) {
        Report(words_.paragraphBefore, name);
    }
    return true;
}

void FormatChecker::WriteTitle(std::string_view title) {
    constexpr std::size_t kTitleChars = 40;
    const std::string head = Sj("【発明の名称】　");
    // A title of 45 characters is split into 40 on the first line and 5 on an indented second one.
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
    state_.docKind |= kDocDescription;
    // Four half-width units are the two full-width characters named in the message.
    if (state_.checkBlanks && blanks != 4) Report(words_.blanks2, split.headName);
    const int number = sjis::TagNumber(split.headName.substr(words_.claim.size()));
    if (number != lastClaim_ + 1) Report(words_.claimGap, split.headName);
    // Taken over even after a gap, so one jump gives one finding: 1, 2, 4, 5 is reported at 4 and
    // not again at 5.
    lastClaim_ = number;
    state_.lastClaimNumber = number;
}

void FormatChecker::CheckFigureTag(const HeadingSplit& split, int blanks) {
    state_.docKind |= kDocDescription;
    figureSeen_ = true;
    if (state_.checkBlanks && blanks != 4) Report(words_.blanks2, split.headName);
    const std::string_view rest = split.headName.substr(words_.figure.size());
    const int number = sjis::TagNumber(rest);
    // The number is written back in full-width digits and compared with the tag, which catches
    // letters, half-width digits and leading zeros alike: ０１ gives 1, written １, and differs. The
    // chain allows one finding per figure tag.
    if (sjis::WideNumText(number) != rest) {
        Report(words_.figureNotDigit, split.headName);
    } else if (!sjis::IsAllDoubleByte(rest)) {
        Report(words_.notWide, split.headName);
    } else if (number != lastFigure_ + 1) {
        Report(words_.figureGap, split.headName);
    }
    lastFigure_ = number;
}

void FormatChecker::CheckFormulaTag(int kind, const HeadingSplit& split, int blanks) {
    const std::string_view name = split.headName;
    const std::string& kindChar = words_.formulaKinds[kind];
    // The tests in this method are independent of each other, so one tag can give several
    // findings.
    if (name == kindChar) Report(words_.tooShort, name);
    if (state_.checkBlanks && blanks != 0) Report(words_.blanks0, name);
    // One byte after the closing bracket is tolerated, while a double-byte character is already
    // too much.
    if (state_.checkBlanks && split.headAfter.size() > 1) Report(words_.afterClose, name);
    const std::string_view rest = name.substr(kindChar.size());
    if (!sjis::IsAllDoubleByte(rest)) Report(words_.notWide, name);
    const int number = sjis::TagNumber(rest);
    // Each kind has its own sequence, so 【表１】 may follow 【数３】.
    if (state_.checkParagraphs && number != lastFormula_[kind] + 1) {
        Report(kindChar + words_.numberGap, name);
    }
    lastFormula_[kind] = number;
}

void FormatChecker::CheckParagraphTag(const HeadingSplit& split, int blanks) {
    const std::string_view name = split.headName;
    // Eight bytes in four characters means that all four are double-byte; a half-width 0001 has
    // only four bytes and is refused.
    if (name.size() == 8 && sjis::CharCount(name) == 4) {
        const int number = sjis::TagNumber(name);
        if (state_.checkParagraphs) {
            if (state_.checkBlanks && blanks != 6) Report(words_.blanks3, name);
            if (number != lastParagraph_ + 1) Report(words_.paragraphGap, name);
        }
        // Kept up even when paragraph checks are off, because the total is taken from it. A tag of
        // the wrong width leaves it unchanged.
        lastParagraph_ = number;
    } else {
        Report(words_.notFourWide, name);
    }
    // Set for a tag of the wrong width too, so the next heading is not also reported for lacking a
    // paragraph number.
    lastParagraphLayout_ = layout_.LayoutLine();
}

void FormatChecker::WriteMissingLine(int index) {
    // Does not count the finding. The callers add the remark and do the counting, since both
    // depend on the section.
    listing_.ListLine(1, Sj("     ☆      :【") + sectionNames_[index] + Sj("】がありません"));
}

void FormatChecker::WriteOrderLine(int index) {
    const std::string message =
        Sj("     ☆      :【") + sectionNames_[index] + Sj("】の順番が間違っています");
    listing_.ListLine(0, message);
    listing_.CountFinding(message);
}

void FormatChecker::AbstractFinalCheck() {
    for (int k = 1; k <= 5; ++k) {
        if (sectionPos_[k] == 0) {
            WriteMissingLine(k);
            const std::string remark = Sj(k == 5 ? "（図があれば必須）" : "（必須）");
            listing_.ListLine(0, remark);
            listing_.CountFinding(sectionNames_[k] + remark);
        }
        // Compares direct neighbours. With 解決手段 at position 3 and 課題 at 4, index 4 is reported
        // because 4 > 3. A missing neighbour has position 0 and triggers nothing.
        if (sectionPos_[k - 1] > sectionPos_[k] && sectionPos_[k] != 0) {
            WriteOrderLine(k);
            listing_.ListLine(0, "");
        }
    }
    listing_.ListLine(0, "");
    // The length is estimated from the whole file at two bytes a character, so tags count as well.
    // The limits of 200 and 800 bytes stand for 100 and 400 characters, and both values themselves
    // are accepted.
    const std::int64_t bytes = FileByteSize(context_.result.workFile);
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

void FormatChecker::DescriptionFinalCheck() {
    for (int i = 1; i <= kSectionCount; ++i) {
        if (sectionPos_[i] == 0) {
            WriteMissingLine(i);
            std::string remark;
            bool counted = true;
            switch (sectionLevels_[i]) {
                case SectionLevel::kRequired:
                    remark = Sj("（必須）");
                    break;
                case SectionLevel::kRecommended:
                    remark = Sj("（原則必須）");
                    break;
                case SectionLevel::kNone:
                    // The remark stays empty, but the missing section is still listed and counted
                    // as an error.
                    break;
                case SectionLevel::kIfFigures:
                    remark = Sj(figureSeen_ ? "（図があるので必須）" : "（図がないので不要）");
                    // Without figures the missing section is only noted and does not raise the
                    // error count.
                    counted = figureSeen_;
                    break;
            }
            listing_.ListLine(0, remark);
            const std::string message = sectionNames_[i] + remark;
            if (counted) {
                listing_.CountFinding(message);
            } else {
                listing_.NoteFinding("_", 0, message, false);
            }
        }
        // Position 0 of the array is never set, so the first section cannot be reported as
        // misplaced.
        if (sectionPos_[i - 1] > sectionPos_[i] && sectionPos_[i] != 0) WriteOrderLine(i);
    }

    // Read after the loop so that it covers the missing and misplaced sections as well as the
    // findings made while reading.
    const int errors = listing_.ErrorCount();
    if (errors == 0) {
        listing_.SetColor(colors::kOrange);
        listing_.ListLine(0, Sj("間違いはありません"));
    } else {
        listing_.SetColor(colors::kMagenta);
        listing_.ListLine(0, Sj("間違いが") + sjis::NumText(errors) + Sj("個 あります"));
    }

    // The totals are the last numbers read, not a count of tags: claims 1, 2 and 4 give 4.
    state_.claimCount = lastClaim_;
    context_.result.paragraphCount = lastParagraph_;
    for (int k = 1; k <= 4; ++k) context_.result.formulaCounts[k] = lastFormula_[k];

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
    blue(lastClaim_);
    black(Sj(" 段落:"));
    blue(lastParagraph_);
    black(Sj(" 図:"));
    blue(lastFigure_);
    for (int k = 1; k <= 4; ++k) {
        // Formula kinds whose last number is 0 are left out, whereas claims, paragraphs and
        // figures are listed even at 0.
        if (lastFormula_[k] > 0) {
            black(" " + words_.formulaKinds[k] + ":");
            blue(lastFormula_[k]);
        }
    }
    listing_.ListLine(0, "");
    listing_.SetColor(colors::kBlack);
}

void FormatChecker::Closing(bool applicationForm) {
    if (!applicationForm) listing_.ListLine(0, "");
    // The check also runs for the values it leaves to later tasks. If it was not selected itself,
    // its output is dropped here, as a cancelled print job or a cleared listing, while those
    // values remain.
    if (!state_.Task(kTaskFormatCheck)) {
        if (listing_.Printing()) {
            listing_.CancelPrintJob();
        } else {
            listing_.ClearListing();
        }
    }
}

}  // namespace

void FormatCheck(TaskContext& context) {
    FormatChecker checker(context);
    checker.Run();
}

}  // namespace kiran
