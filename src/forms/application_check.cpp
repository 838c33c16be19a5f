/*
 * Checks an application form line by line against the results already held for the specification,
 * and lists the findings. CheckApplication prepares the listing, opens the form and hands the
 * reader to FormCheck, which splits a line into heading and value, tests the brackets and applies
 * the rule of the heading. Heading and value are kept between lines, so a line without brackets is
 * checked under the heading before it. context.result.summary must be filled beforehand: the
 * document kind, layout, title and claim count come from there. The closing verdict rests on the
 * listing's error count.
 */
#include "forms/application_check.h"

#include "forms/form_messages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/heading.h"
#include "document/line_reader.h"

namespace kiran {
namespace {

// Accepted for both kinds of form and both layouts; FormWords adds the rest. A heading found in
// neither place is reported as unknown and its line is checked no further.
constexpr const char* kKnownHeadings[] = {
    "書類名",
    "整理番号",
    "特記事項",
    "提出日",
    "あて先",
    "国際特許分類",
    "発明の名称",
    "請求項の数",
    "発明者",
    "住所又は居所",
    "氏名",
    "特許出願人",
    "識別番号",
    "郵便番号",
    "氏名又は名称",
    "電話番号",
    "代理人",
    "弁理士",
    "提出物件の目録",
    "物件名",
    "パリ条約による優先権等の主張",
    "国名",
    "出願日",
    "出願番号",
    "先の出願に基づく優先権主張",
    "代表者",
    "その他",
    "氏名又は名称原語表記",
    "国籍",
    "手数料の表示",
    "納付方法",
    "予納台帳番号",
    "納付金額",
    "包括委任状番号",
    "選任した代理人",
    "援用の表示",
    "フリガナ",
    "住所又は居所原語表記",
    "営業所郵便番号",
    "営業所",
    "信託関係事項",
    "代理関係の特記事項",
    "持分",
    "国際出願番号",
};
// Headings that may stand without a value. Each must be among the known headings too, because an
// unknown one leaves CheckLine before the test for an empty value.
constexpr const char* kBlockHeadings[] = {
    "発明者",       "特許出願人",     "代理人",
    "弁理士",       "提出物件の目録", "パリ条約による優先権等の主張",
    "手数料の表示",
};
// A utility-model form names the creation and the applicant differently.
constexpr const char* kUtilityBlockHeadings[] = {"考案者", "実用新案登録出願人"};
// Headings of the current form that the old one did not have.
constexpr const char* kCurrentHeadings[] = {"国籍・地域", "ファクシミリ番号"};

// The words of the check, converted once per run.
struct FormWords {
    // The members with initializers below are converted before this body runs; the body adds only
    // what depends on the two flags.
    FormWords(bool utility, bool current) {
        for (const char* name : kKnownHeadings) known.push_back(Sj(name));
        if (current) {
            for (const char* name : kCurrentHeadings) known.push_back(Sj(name));
        }
        for (const char* name : kBlockHeadings) blocks.push_back(Sj(name));
        if (utility) {
            known.push_back(Sj("考案の名称"));
            for (const char* name : kUtilityBlockHeadings) {
                known.push_back(Sj(name));
                blocks.push_back(Sj(name));
            }
        }
        documentName = Sj(utility ? "実用新案登録願" : "特許願");
        wrongDocumentName =
            Sj(utility ? "実用新案登録願となっていません" : "特許願となっていません");
        // A utility-model form may use either title heading, and both are compared with the same
        // specification title.
        titleHeadings = {Sj("発明の名称")};
        if (utility) titleHeadings.push_back(Sj("考案の名称"));
    }
    static bool Has(const std::vector<std::string>& list, std::string_view name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }

    std::vector<std::string> known;
    std::vector<std::string> blocks;
    std::vector<std::string> titleHeadings;
    std::string documentName;
    std::string wrongDocumentName;
    const std::string heading1 = Sj("書類名");
    const std::string reference = Sj("整理番号");
    const std::string statement = Sj("特記事項");
    const std::string claimCount = Sj("請求項の数");
    // Pieces put around the values: a differing title A against B reads 『A』は、『B』と相違します, an
    // agreeing one 『A』は、明細書の記載と整合しています.
    const std::string quoteOpen = Sj("『");
    const std::string differs = Sj("』と相違します");
    const std::string agrees = Sj("』は、明細書の記載と整合しています");
    const std::string versus = Sj("』は、『");
    const std::string emptyValue = Sj(":内容の記入がありません。記入してください。");
    const std::string unknown = Sj(":不明です");
    const std::string firstLine = Sj("１行目が【書類名】ではありません");
    const std::string oneBracket = Sj("行目の｢【｣，｢】｣の片方がありません");
    const std::string bracketOrder = Sj("行目の｢【｣，｢】｣が順番にありません");
    const std::string textBefore = Sj("行目の 【 までに空白でない文字があります");
    const std::string tooLong1 = Sj("文字数が");
    const std::string tooLong2 = Sj("もあります");
};

// Blanks at both ends, then tabs at the start, then full-width blanks at the
// start, once each in this order.
std::string_view FormValue(std::string_view text) {
    // The order matters: a blank that follows a leading tab stays, since blanks are trimmed only
    // before the tabs. The result is a view into the argument's text, so it must not outlive it.
    text = sjis::TrimBlanks(text);
    while (!text.empty() && text.front() == '\t') text.remove_prefix(1);
    while (sjis::StartsWith(text, sjis::kWideBlank)) text.remove_prefix(sjis::kWideBlank.size());
    return text;
}

class FormCheck {
  public:
    explicit FormCheck(TaskContext& context)
        : context_(context),
          listing_(context.listing),
          words_((context.result.summary.docKind & kDocUtilityModel) != 0,
                 context.result.summary.layoutCurrent),
          heading_(words_.heading1) {}

    // False when the form could not be read to its end.
    bool Run(LineReader& reader) {
        // Lines are numbered from 1, which the first-line test relies on. Findings listed before a
        // read failure stay in the listing.
        std::string line;
        int n = 0;
        while (reader.ReadLine(line)) CheckLine(line, ++n);
        return !reader.Failed();
    }

  private:
    // Lists the form's line, then the message, then an empty row. A line with two findings is
    // therefore listed twice.
    void ReportFinding(std::string_view code, std::string_view line, int n,
                       std::string_view message, const char* kind) {
        listing_.ReportLine(form_codes::kLine, line, "g", n);
        listing_.ReportLine(code, message, kind, n);
        listing_.ListLine(0, "");
    }

    void CheckLine(std::string_view line, int n) {
        const HeadingSplit split = SplitHeading(line);
        // Comes before the bracket tests, so a first line holding only 】 gets this message and not
        // the one about a missing bracket.
        if (n == 1 && !split.HasOpen()) {
            ReportFinding(form_codes::kFirstLine, line, n, words_.firstLine, "N");
            return;
        }
        if (split.HasAnyBracket()) {
            if (!split.HasOpen() || !split.HasClose()) {
                ReportFinding(form_codes::kOneBracket, line, n,
                              sjis::NumText(n) + words_.oneBracket, "N");
                return;
            }
            // Both brackets are present here, so this catches a line such as 】氏名【. heading_ and
            // value_ still hold what an earlier line left.
            if (split.closePos < split.openPos) {
                ReportFinding(form_codes::kBracketOrder, line, n,
                              sjis::NumText(n) + words_.bracketOrder, "N");
                return;
            }
            // Does not end the line's check: the heading is still readable, so its value is tested
            // as well.
            if (!FormValue(sjis::ToHalfWidth(split.headBefore)).empty()) {
                ReportFinding(form_codes::kTextBefore, line, n,
                              " " + sjis::NumText(n) + words_.textBefore, "N");
            }
            value_ = FormValue(split.headAfter);
            if (!WordsHave(words_.known, split.headName)) {
                ReportFinding(form_codes::kUnknownHeading, line, n, words_.unknown, "N");
                return;
            }
            heading_ = split.headName;
        }
        CheckHeading(line, n);
        // Runs after CheckHeading, which may have put the specification's value into value_. An
        // empty claim count is thus reported as differing, but not a second time as empty.
        if (value_.empty() && !WordsHave(words_.blocks, heading_)) {
            ReportFinding(form_codes::kEmptyValue, line, n, words_.emptyValue, "N");
        }
    }

    // The order of the branches matters: under the current layout the chain ends before the title
    // and claim count, so those headings, though known, are not compared.
    void CheckHeading(std::string_view line, int n) {
        const FormatSummary& spec = context_.result.summary;
        if (heading_ == words_.heading1) {
            if (value_ != words_.documentName)
                ReportFinding(form_codes::kDocumentName, line, n, words_.wrongDocumentName, "N");
        } else if (heading_ == words_.reference) {
            // A length equal to the limit passes; the limit itself depends on the layout.
            const std::size_t length = sjis::CharCount(value_);
            if (length > ReferenceNumberLimit(spec.layoutCurrent)) {
                ReportFinding(form_codes::kReferenceLong, line, n,
                              words_.tooLong1 + sjis::NumText(static_cast<std::int64_t>(length)) +
                                  words_.tooLong2,
                              "N");
            }
        } else if (heading_ == words_.statement) {
            // Listed as it stands, with no message after it.
            listing_.ReportLine(form_codes::kLine, line, "g", n);
            listing_.ListLine(0, "");
        } else if (spec.layoutCurrent) {
            // The current form carries neither the title nor the claim count.
        } else if (WordsHave(words_.titleHeadings, heading_)) {
            if (value_ != spec.inventionTitle) {
                ReportFinding(form_codes::kTitleDiffers, line, n,
                              words_.quoteOpen + value_ + words_.versus + spec.inventionTitle +
                                  words_.differs,
                              "N");
                // From here on the specification's title counts as the value, so a following line
                // without brackets does not repeat the difference.
                value_ = spec.inventionTitle;
            } else {
                ReportFinding(form_codes::kAgrees, line, n,
                              words_.quoteOpen + value_ + words_.agrees, "Y");
            }
        } else if (heading_ == words_.claimCount) {
            // The count is accepted in either width, 3 or ３; the message quotes the wide form.
            const std::string wide = sjis::WideNumText(spec.claimCount);
            if (value_ != wide && value_ != sjis::NumText(spec.claimCount)) {
                ReportFinding(form_codes::kClaimCountDiffers, line, n,
                              words_.quoteOpen + value_ + words_.versus + wide + words_.differs,
                              "N");
                value_ = wide;
            } else {
                ReportFinding(form_codes::kAgrees, line, n,
                              words_.quoteOpen + value_ + words_.agrees, "Y");
            }
        }
    }

    static bool WordsHave(const std::vector<std::string>& list, std::string_view name) {
        return FormWords::Has(list, name);
    }

    TaskContext& context_;
    Listing& listing_;
    // Must be declared before heading_, which the constructor copies from words_.heading1; members
    // are initialized in declaration order.
    FormWords words_;
    std::string heading_;
    std::string value_;
};

}  // namespace

void CheckApplication(TaskContext& context) {
    const ProgramState& state = context.state;
    Listing& listing = context.listing;
    listing.SetTask("application");
    context.result.checkResultShown = true;
    context.ui.SetBusy(true);

    // Converted for the caption and messages only; the file is opened through the unconverted
    // path.
    const std::string form = Utf8ToSjis(state.generation.generatedPath);
    const std::string spec = context.CurrentFileName();
    context.SetCaption(Sj("結果報告（願書） - [ ") + form + Sj(" ]  ← （明細書）[ ") + spec + " ]");
    listing.ClearListing();
    if (listing.Printing()) listing.PrintEmptyLines(4);
    listing.SetColor(colors::kFormatTitle);
    listing.ListLine(0, "");
    listing.ListLine(0, Sj("願書チェック - [ ") + form + Sj(" ]  ← （明細書）[ ") + spec + " ]");
    listing.ListLine(0, "");
    listing.ListLine(0, "");
    listing.SetColor(colors::kBlack);
    // Must precede the check, so that the verdict below counts this form's errors alone.
    listing.ResetErrorCount();

    LineReader reader;
    FormCheck check(context);
    // Run is not called when opening fails. Either failure ends without a verdict, and the busy
    // state has to be cleared on this way out too.
    if (!reader.Open(state.generation.generatedPath) || !check.Run(reader)) {
        context.ui.ShowMessage(kTitleKiran, Sj("願書[ ") + form + Sj(" ]を読めませんでした"));
        context.ui.SetBusy(false);
        return;
    }
    reader.Close();
    if (listing.ErrorCount() == 0) {
        listing.SetColor(colors::kOrange);
        listing.ListLine(0, Sj("間違いはありません"));
    } else {
        listing.SetColor(colors::kMagenta);
        listing.ListLine(
            0, Sj("間違いが") + sjis::WideNumText(listing.ErrorCount()) + Sj("個 あります"));
    }
    listing.SetColor(colors::kBlack);
    context.ui.SetBusy(false);
}

}  // namespace kiran
