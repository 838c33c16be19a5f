// Everything a result session needs from the rest of the program: the tasks,
// the input conversion with its outside programs, the temporary-file cleanup.
// The desktop program and the command line set up their sessions the same way.
#pragma once

#include <chrono>

#include "checks/result_session.h"
#include "platform/office_converter.h"
#include "platform/process_runner.h"

namespace kiran {

// The outside programs of the conversions; lives as long as the session.
class OutsidePrograms {
  public:
    explicit OutsidePrograms(const ProgramState& state);
    ProcessRunner& Processes() { return runner_; }
    HeadlessOfficeConverter& Office() { return office_; }

  private:
    PosixProcessRunner runner_;
    HeadlessOfficeConverter office_;
};

// The input conversion of a session: ConvertInput with the outside programs.
InputConverter MakeInputConverter(ProgramState& state, Ui& ui, OutsidePrograms& programs);

void WireSession(ResultSession& session, ProgramState& state, Ui& ui, OutsidePrograms& programs);

}  // namespace kiran
