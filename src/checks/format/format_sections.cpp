/*
 * Describes the old and the current document layout as constant tables and hands each out as one
 * LayoutRules object. A layout combines a table of body sections, a table of abstract sections,
 * the headings it treats as outdated and a set of switches, so a caller such as FormatCheckWith
 * gets everything through one reference. Each section row pairs the patent heading with its
 * utility model counterpart and gives each of the two its own requirement level. Nothing here
 * changes after it is built.
 */
#include "checks/format/format_sections.h"

namespace kiran {
namespace {

using enum SectionLevel;
using enum SectionKind;
using enum PreviousLine;

// The rows from 発明の属する技術分野 to 発明の効果 are the parts of 発明の詳細な説明 and carry kParagraphNumber, while
// the main headings around them carry kNoParagraphNumber. This column matters because
// OldLayoutRules turns previousLineRules on. The array size is written by hand: an extra row fails
// to compile, but a removed row leaves an empty one at the end unless the size is lowered too.
constexpr std::array<SectionRow, 14> kOldSections = {{
    {"", "", 0, kNone, kNone, kPlain, kAny},
    {"書類名", "書類名", 0, kRequired, kRequired, kPlain, kNoParagraphNumber},
    {"発明の名称", "考案の名称", 0, kRequired, kRequired, kPlain, kNoParagraphNumber},
    {"特許請求の範囲", "実用新案登録請求の範囲", 0, kRequired, kRequired, kPlain,
     kNoParagraphNumber},
    {"発明の詳細な説明", "考案の詳細な説明", 0, kRequired, kRequired, kPlain, kNoParagraphNumber},
    {"発明の属する技術分野", "考案の属する技術分野", 4, kRecommended, kRecommended, kPlain,
     kParagraphNumber},
    {"従来の技術", "従来の技術", 4, kRecommended, kRecommended, kPlain, kParagraphNumber},
    {"発明が解決しようとする課題", "考案が解決しようとする課題", 4, kRecommended, kRecommended,
     kPlain, kParagraphNumber},
    {"課題を解決するための手段", "課題を解決するための手段", 4, kRecommended, kRecommended, kPlain,
     kParagraphNumber},
    {"発明の実施の形態", "考案の実施の形態", 4, kRecommended, kRecommended, kPlain,
     kParagraphNumber},
    {"実施例", "実施例", 4, kNone, kNone, kPlain, kParagraphNumber},
    {"発明の効果", "考案の効果", 4, kRecommended, kRecommended, kPlain, kParagraphNumber},
    // A utility model needs no drawings section.
    {"図面の簡単な説明", "図面の簡単な説明", 0, kIfFigures, kNone, kPlain, kNoParagraphNumber},
    {"符号の説明", "符号の説明", 4, kRecommended, kRecommended, kPlain, kAny},
}};

// Only 書類名 is required here, and 選択図 is recommended whether or not there are figures. Each row has
// kAny, so none asks for a particular preceding line even though the old rules check for that.
constexpr std::array<SectionRow, 6> kOldAbstractSections = {{
    {"", "", 0, kNone, kNone, kPlain, kAny},
    {"書類名", "書類名", 0, kRequired, kRequired, kPlain, kAny},
    {"要約", "要約", 0, kNone, kNone, kPlain, kAny},
    {"課題", "課題", 0, kNone, kNone, kPlain, kAny},
    {"解決手段", "解決手段", 0, kNone, kNone, kPlain, kAny},
    {"選択図", "選択図", 0, kRecommended, kRecommended, kPlain, kAny},
}};

// The kGroup rows are headings whose content is the sections after them: 先行技術文献 is followed by
// 特許文献 and 非特許文献, and 発明の概要 by the problem, the means and the effect. Keep those rows together
// when adding a section. Each row has kAny, in line with previousLineRules being off for this
// layout.
constexpr std::array<SectionRow, 20> kCurrentSections = {{
    {"", "", 0, kNone, kNone, kPlain, kAny},
    {"書類名", "書類名", 0, kRequired, kRequired, kPlain, kAny},
    {"発明の名称", "考案の名称", 0, kRequired, kRequired, kPlain, kAny},
    {"技術分野", "技術分野", 0, kRecommended, kRecommended, kText, kAny},
    {"背景技術", "背景技術", 0, kNone, kNone, kText, kAny},
    {"先行技術文献", "先行技術文献", 0, kNone, kNone, kGroup, kAny},
    {"特許文献", "特許文献", 0, kNone, kNone, kText, kAny},
    {"非特許文献", "非特許文献", 0, kNone, kNone, kText, kAny},
    {"発明の概要", "考案の概要", 0, kRequired, kRequired, kGroup, kAny},
    {"発明が解決しようとする課題", "考案が解決しようとする課題", 0, kRecommended, kRecommended,
     kText, kAny},
    {"課題を解決するための手段", "課題を解決するための手段", 0, kRecommended, kRecommended, kText,
     kAny},
    {"発明の効果", "考案の効果", 0, kNone, kNone, kText, kAny},
    // Drawings are compulsory for a utility model.
    {"図面の簡単な説明", "図面の簡単な説明", 0, kIfFigures, kRequired, kText, kAny},
    {"発明を実施するための形態", "考案を実施するための形態", 0, kRecommended, kRecommended, kText,
     kAny},
    {"実施例", "実施例", 0, kNone, kNone, kText, kAny},
    {"産業上の利用可能性", "産業上の利用可能性", 0, kNone, kNone, kText, kAny},
    {"符号の説明", "符号の説明", 0, kNone, kNone, kText, kAny},
    {"受託番号", "受託番号", 0, kNone, kNone, kText, kAny},
    {"配列表フリーテキスト", "配列表フリーテキスト", 0, kNone, kNone, kText, kAny},
    {"配列表", "配列表", 0, kNone, kNone, kPlain, kAny},
}};

// Stricter than the old abstract: 要約 becomes required, 課題 and 解決手段 become recommended, and 選択図
// depends on there being figures.
constexpr std::array<SectionRow, 6> kCurrentAbstractSections = {{
    {"", "", 0, kNone, kNone, kPlain, kAny},
    {"書類名", "書類名", 0, kRequired, kRequired, kPlain, kAny},
    {"要約", "要約", 0, kRequired, kRequired, kPlain, kAny},
    {"課題", "課題", 0, kRecommended, kRecommended, kPlain, kAny},
    {"解決手段", "解決手段", 0, kRecommended, kRecommended, kPlain, kAny},
    {"選択図", "選択図", 0, kIfFigures, kIfFigures, kPlain, kAny},
}};

// Pairs a heading with the message that explains what to use instead. For example, 従来の技術 points to
// 【背景技術】, which is a row of kCurrentSections. No heading listed here is also a row there, and a
// replacement named in a message should stay in step with that table.
constexpr std::array<OutdatedHeading, 13> kCurrentOutdated = {{
    {"発明の属する技術分野", "現行の様式では【技術分野】です"},
    {"従来の技術", "現行の様式では【背景技術】です"},
    {"発明の実施の形態", "現行の様式では【発明を実施するための形態】です"},
    {"発明を実施するための最良の形態", "現行の様式では【発明を実施するための形態】です"},
    {"発明の開示", "現行の様式では【発明の概要】です"},
    {"発明の詳細な説明", "現行の様式では用いない見出しです"},
    {"特許請求の範囲", "特許請求の範囲は【書類名】特許請求の範囲の別の書類にします"},
    {"考案の属する技術分野", "現行の様式では【技術分野】です"},
    {"考案の実施の形態", "現行の様式では【考案を実施するための形態】です"},
    {"考案を実施するための最良の形態", "現行の様式では【考案を実施するための形態】です"},
    {"考案の開示", "現行の様式では【考案の概要】です"},
    {"考案の詳細な説明", "現行の様式では用いない見出しです"},
    {"実用新案登録請求の範囲",
     "実用新案登録請求の範囲は【書類名】実用新案登録請求の範囲の別の書類にします"},
}};

}  // namespace

// Designated initializers must follow the declaration order of LayoutRules, and a field left out
// would quietly take its default, so each switch is spelled out even when false. Each true or
// false here is the opposite of the one in CurrentLayoutRules.
const LayoutRules& OldLayoutRules() {
    static const LayoutRules rules{
        .sections = kOldSections,
        .abstractSections = kOldAbstractSections,
        .outdatedHeadings = {},
        .profileLine = "",
        .chars = kOldCharRules,
        .countsBlanks = true,
        .previousLineRules = true,
        .nextLineParagraphRule = false,
        .separateDocuments = false,
        .fiveDigitParagraphs = false,
        .figureBranches = false,
        .literatureNumbers = false,
        .numberedExamples = false,
        .titleSingleByteRule = false,
        .reportsOptionalMissing = true,
        .nearestPresentOrder = false,
        .abstractTextLength = false,
        .sequenceListing = "",
    };
    // The object is built once, on the first call, even if several threads arrive together, and
    // later calls return the same one. The reference therefore stays valid after the call.
    return rules;
}

// sequenceListing repeats the heading of the last row of kCurrentSections, so renaming that
// section means changing both places.
const LayoutRules& CurrentLayoutRules() {
    static const LayoutRules rules{
        .sections = kCurrentSections,
        .abstractSections = kCurrentAbstractSections,
        .outdatedHeadings = kCurrentOutdated,
        .profileLine = "（現行様式で検査します）",
        .chars = kCurrentCharRules,
        .countsBlanks = false,
        .previousLineRules = false,
        .nextLineParagraphRule = true,
        .separateDocuments = true,
        .fiveDigitParagraphs = true,
        .figureBranches = true,
        .literatureNumbers = true,
        .numberedExamples = true,
        .titleSingleByteRule = true,
        .reportsOptionalMissing = false,
        .nearestPresentOrder = true,
        .abstractTextLength = true,
        .sequenceListing = "配列表",
    };
    return rules;
}

}  // namespace kiran
