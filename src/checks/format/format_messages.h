// The codes of the format check's messages and their catalogue.
#pragma once

#include <string_view>

#include "checks/task_messages.h"

namespace kiran {
namespace format_codes {

// Each code is "format/" plus a short name, the prefix being the same word as kFormatTaskName. The
// views point at string literals, so copies of them stay valid for the whole run.
inline constexpr std::string_view kFirstLine = "format/first-line";
inline constexpr std::string_view kCharacter = "format/character";
// Accompanies the twentieth character finding, so it does not turn up without kCharacter.
inline constexpr std::string_view kCharacterLimit = "format/character-limit";
inline constexpr std::string_view kOneBracket = "format/one-bracket";
inline constexpr std::string_view kBracketOrder = "format/bracket-order";
inline constexpr std::string_view kCharBeforeTag = "format/char-before-tag";
inline constexpr std::string_view kOutdatedHeading = "format/outdated-heading";
inline constexpr std::string_view kLiteratureGap = "format/literature-gap";
inline constexpr std::string_view kTitleEmpty = "format/title-empty";
inline constexpr std::string_view kTitleHalfWidth = "format/title-half-width";
inline constexpr std::string_view kTagBlanks = "format/tag-blanks";
// This code and the next belong to the old layout's PreviousLine rules: one for a missing
// paragraph number before a heading, the other for an unwanted one.
inline constexpr std::string_view kNoParagraphBefore = "format/no-paragraph-before";
inline constexpr std::string_view kParagraphBefore = "format/paragraph-before";
inline constexpr std::string_view kNoParagraphAfter = "format/no-paragraph-after";
inline constexpr std::string_view kClaimGap = "format/claim-gap";
inline constexpr std::string_view kFigureNotDigit = "format/figure-not-digit";
inline constexpr std::string_view kFigureGap = "format/figure-gap";
inline constexpr std::string_view kNotWide = "format/not-wide";
// A tag lacking its number also breaks the sequence, so a gap message comes along with this one.
inline constexpr std::string_view kTagShort = "format/tag-short";
inline constexpr std::string_view kAfterClose = "format/after-close";
inline constexpr std::string_view kFormulaGap = "format/formula-gap";
inline constexpr std::string_view kNoParagraphHere = "format/no-paragraph-here";
inline constexpr std::string_view kParagraphGap = "format/paragraph-gap";
// Concerns width, not sequence: 【０１３】 has three digits where four are needed. The current layout
// takes five from 10000 on.
inline constexpr std::string_view kParagraphDigits = "format/paragraph-digits";
inline constexpr std::string_view kSectionOrder = "format/section-order";
inline constexpr std::string_view kSectionMissing = "format/section-missing";
inline constexpr std::string_view kNoFirstClaim = "format/no-first-claim";
inline constexpr std::string_view kAbstractLong = "format/abstract-long";
// The one code listed purely as a note; kSectionMissing may be either a note or a finding.
inline constexpr std::string_view kAbstractShort = "format/abstract-short";

}  // namespace format_codes

// Returns one row per code above, with its kind, text and samples.
MessageCatalogue FormatMessages();

}  // namespace kiran
