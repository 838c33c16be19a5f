// Large filings in today's layout for the whole-process measurements.
#pragma once

#include <string>

#include "support/document_generator.h"

namespace kiran::bench {

// A clean filing in today's layout written to `path`: a description
// (明細書) with `paragraphs` text paragraphs of about `paragraphBytes` bytes,
// then the claims (特許請求の範囲, `claims` claims citing their parts with
// 前記), the abstract (要約書) and the drawings (図面) as documents of their
// own. Every text paragraph names three parts by their reference numerals,
// some with a letter suffix (１０ａ), some as a range (１０ａ～１０ｃ), and
// every fourth gives a measurement (約６００ｍｍ), as descriptions written today
// do. Paragraph numbers have four digits, five from 10000 on; above 99,000
// text paragraphs a numbered block holds several.
GeneratedSpec GenerateCurrentSpecification(const std::string& path, int paragraphs, int claims,
                                           std::size_t paragraphBytes = 190);

}  // namespace kiran::bench
