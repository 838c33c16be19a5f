// The abstract (要約書) made by extraction from the specification's sections
// 【発明が解決しようとする課題】 and 【課題を解決するための手段】, and the
// check of an abstract that already exists.
#pragma once

#include <string>

#include "checks/task_context.h"

namespace kiran {

struct AbstractTexts {
    std::string problem;  // Windows-31J, one long line
    std::string means;
    bool read = false;  // the working text was read to its end
};

// Collects the two sections of the working text at `workFile`; a file that
// cannot be read gives two empty texts and `read` false.
AbstractTexts ExtractAbstractTexts(const std::string& workFile);

// The five lines of a new abstract, each ended by CR LF.
std::string AbstractFileText(const AbstractTexts& texts);

// Writes the abstract state.generation.generatedPath from result.workFile, tells the
// user its length, and deletes a converted working text. A working text that
// cannot be read (a converted one already removed, say) writes nothing: an
// empty abstract would stand in the way of the right one.
void GenerateAbstract(TaskContext& context);

// Format check of the abstract at state.generation.generatedPath, listed under the
// abstract's name. The specification's results (title, claim count, kind)
// are kept for the next generation.
void CheckExistingAbstract(TaskContext& context);

}  // namespace kiran
