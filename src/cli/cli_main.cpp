/*
 * Picks the work from the first argument: help and version are answered here, and the check and
 * generate commands go to their own parser and runner. The parsers get the arguments after the
 * command name. When a parser returns nothing, its error text and the usage go to standard error
 * and the status is 2.
 */
#include "cli/cli_main.h"

#include <iostream>

#include "cli/check_command.h"
#include "cli/cli_options.h"
#include "cli/generate_command.h"

namespace kiran::cli {

int RunCli(const std::vector<std::string>& arguments, const TaskRegistry& tasks) {
    std::vector<std::string> args = arguments;
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << UsageText(tasks);
        // No arguments is a usage error, while help that was asked for succeeds.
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
        const auto options = ParseCheckOptions(args, tasks, error);
        if (!options) {
            std::cerr << "kiran-cli: " << error << "\n" << UsageText(tasks);
            return 2;
        }
        return RunCheckCommand(*options, tasks);
    }
    if (command == "generate") {
        std::string error;
        const auto options = ParseGenerateOptions(args, error);
        if (!options) {
            std::cerr << "kiran-cli: " << error << "\n" << UsageText(tasks);
            return 2;
        }
        return RunGenerateCommand(*options);
    }
    std::cerr << "kiran-cli: unknown command: " << command << "\n" << UsageText(tasks);
    return 2;
}

}  // namespace kiran::cli
