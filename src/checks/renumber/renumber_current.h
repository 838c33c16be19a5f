// The renumbering rules of the current filing layout: paragraph numbers stand
// at the start of their own line directly after the heading, run through the
// whole description document and have five digits from 10000 on; claims and
// abstract documents are copied unchanged.
#pragma once

#include <string>

#include "checks/renumber/renumber_rules.h"

namespace kiran {

// Full-width paragraph number text of the current layout: four digits, five
// from 10000 on ("０００１", "１００００").
std::string CurrentParagraphNumberText(int number);

// The layout required since 2009.
RenumberRules CurrentLayoutRenumberRules();

}  // namespace kiran
