// kiran-cli started as a program from an argument vector (no shell), with its
// data folder given by KIRAN_HOME.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kiran::testing {

struct CliRun {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
    long peakKilobytes = 0;  // its largest resident memory (RunCliMeasured only)
};

// Starts kiran-cli with standard output and error in the given files and
// standard input empty; returns its process id.
pid_t StartCli(const std::vector<std::string>& args, const std::string& home,
               const std::string& outFile, const std::string& errFile);

// Runs kiran-cli to its end.
CliRun RunCli(const std::vector<std::string>& args, const std::string& home);

// The program that tells another's peak memory (Debian's "time").
inline constexpr const char* kTimeProgram = "/usr/bin/time";

// RunCli under kTimeProgram, which gives peakKilobytes (0 when it is missing).
CliRun RunCliMeasured(const std::vector<std::string>& args, const std::string& home);

}  // namespace kiran::testing
