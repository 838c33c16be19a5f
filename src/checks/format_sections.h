// The section tables of the format check: which section tags a description
// and an abstract must carry, in which order and with which indentation.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kiran {

// Requirement levels and the remark shown when such a section is missing.
enum class SectionLevel {
    kNone = -1,        // no remark
    kRecommended = 0,  // "（原則必須）"
    kRequired = 1,     // "（必須）"
    kIfFigures = 2,    // "（図があるので必須）" / "（図がないので不要）"
};

struct SectionRow {
    std::string_view patentName;  // UTF-8
    std::string_view utilityName;
    int blanks;  // expected blanks before 【 in half-width units
    SectionLevel level;
};

inline constexpr int kSectionCount = 13;

// Index 0 stays empty so that indices match section numbers.
inline constexpr std::array<SectionRow, kSectionCount + 1> kDescriptionSections = {{
    {"", "", 0, SectionLevel::kNone},
    {"書類名", "書類名", 0, SectionLevel::kRequired},
    {"発明の名称", "考案の名称", 0, SectionLevel::kRequired},
    {"特許請求の範囲", "実用新案登録請求の範囲", 0, SectionLevel::kRequired},
    {"発明の詳細な説明", "考案の詳細な説明", 0, SectionLevel::kRequired},
    {"発明の属する技術分野", "考案の属する技術分野", 4, SectionLevel::kRecommended},
    {"従来の技術", "従来の技術", 4, SectionLevel::kRecommended},
    {"発明が解決しようとする課題", "考案が解決しようとする課題", 4, SectionLevel::kRecommended},
    {"課題を解決するための手段", "課題を解決するための手段", 4, SectionLevel::kRecommended},
    {"発明の実施の形態", "考案の実施の形態", 4, SectionLevel::kRecommended},
    {"実施例", "実施例", 4, SectionLevel::kNone},
    {"発明の効果", "考案の効果", 4, SectionLevel::kRecommended},
    {"図面の簡単な説明", "図面の簡単な説明", 0, SectionLevel::kIfFigures},
    {"符号の説明", "符号の説明", 4, SectionLevel::kRecommended},
}};

// Entries 2 to 5 once the document turns out to be an abstract.
inline constexpr std::array<std::string_view, 4> kAbstractSections = {"要約", "課題", "解決手段",
                                                                      "選択図"};

// Formula-like numbered tags, kinds 1 to 4.
inline constexpr std::array<std::string_view, 4> kFormulaKinds = {"数", "表", "化", "外"};

}  // namespace kiran
