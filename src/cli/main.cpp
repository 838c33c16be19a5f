// kiran-cli: batch checks of filing documents for scripts and CI.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/cli_options.h"
#include "cli/generate_command.h"

int main(int argc, char** argv) {
    using namespace kiran::cli;
    // A closed output pipe must not kill the run before it removes its temporary files;
    // the failed write is noticed instead.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << UsageText();
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--version") {
        std::cout << "kiran-cli 2.51\n";
        return 0;
    }
    const std::string command = args[0];
    args.erase(args.begin());
    if (command == "check") {
        std::string error;
        const auto options = ParseCheckOptions(args, error);
        if (!options) {
            std::cerr << "kiran-cli: " << error << "\n" << UsageText();
            return 2;
        }
        return RunCheckCommand(*options);
    }
    if (command == "generate") {
        std::string error;
        const auto options = ParseGenerateOptions(args, error);
        if (!options) {
            std::cerr << "kiran-cli: " << error << "\n" << UsageText();
            return 2;
        }
        return RunGenerateCommand(*options);
    }
    std::cerr << "kiran-cli: unknown command: " << command << "\n" << UsageText();
    return 2;
}
