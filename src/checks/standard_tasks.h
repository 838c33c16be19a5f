// Connects the driver to the program's tasks after the format check.
#pragma once

#include "checks/result_session.h"

namespace kiran {

// Reference-numeral check, renumbering and claims analysis.
void WireStandardTasks(ResultSession& session);

}  // namespace kiran
