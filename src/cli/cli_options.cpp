#include "cli/cli_options.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace kiran::cli {
namespace {

std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> items;
    std::stringstream stream(list);
    std::string item;
    while (std::getline(stream, item, ',')) {
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

// "[--flag|--no-flag]" of every task option, one line each.
std::string OptionSynopsis(const TaskRegistry& tasks) {
    std::string text;
    for (const TaskEntry& task : tasks.Tasks()) {
        for (const TaskOption& option : task.options) {
            text += "                       [--" + option.flag + "|--no-" + option.flag + "]\n";
        }
    }
    return text;
}

// Each option's help lines behind a margin; a flag too long for the margin
// stands on a line of its own with its --no- form.
std::string OptionHelp(const TaskRegistry& tasks) {
    constexpr std::size_t kMargin = 22;
    std::string text;
    for (const TaskEntry& task : tasks.Tasks()) {
        for (const TaskOption& option : task.options) {
            std::string line = "  --" + option.flag;
            if (line.size() >= kMargin) {
                text += line + ", --no-" + option.flag + "\n";
                line.clear();
            }
            std::stringstream help(option.help);
            std::string helpLine;
            while (std::getline(help, helpLine)) {
                line.resize(kMargin, ' ');
                text += line + helpLine + "\n";
                line.clear();
            }
        }
    }
    return text;
}

// --flag or --no-flag of a task option.
bool ParseTaskOption(const std::string& arg, const TaskRegistry& tasks, CheckOptions& options) {
    for (const TaskEntry& task : tasks.Tasks()) {
        for (const TaskOption& option : task.options) {
            if (arg == "--" + option.flag) {
                options.taskOptions.emplace_back(option.key, true);
                return true;
            }
            if (arg == "--no-" + option.flag) {
                options.taskOptions.emplace_back(option.key, false);
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::string UsageText(const TaskRegistry& tasks) {
    std::string names;
    for (const std::string& name : tasks.Names()) names += (names.empty() ? "" : ", ") + name;
    return "usage: kiran-cli check [--tasks LIST] [--format text|json|sarif|csv|html]\n"
           "                       [--color auto|always|never] [--encoding auto|sjis|utf-8]\n"
           "                       [--home DIR] [--layout auto|old|current] [--yes|--no]\n"
           "                       [--new-numbers] [--differences-only] [--html-only]\n" +
           OptionSynopsis(tasks) +
           "                       [--diagram FILE.svg] [--office PATH] [--office-timeout S]\n"
           "                       [-j N] FILE...\n"
           "  LIST: comma-separated tasks out of: " +
           names +
           "\n"
           "  --encoding E        how plain texts are read: auto recognises UTF-8 and UTF-16\n"
           "  --new-numbers       renumbering gives paragraphs new numbers where needed\n"
           "  --differences-only  the numeral check lists only names that differ\n"
           "  --html-only         only the HTML formatting of HTML documents\n" +
           OptionHelp(tasks) +
           "  --diagram FILE.svg  also writes the listing (with the claims diagram) as SVG\n"
           "  --office PATH       office program for .doc, .docx, .rtf (default: soffice)\n"
           "  --office-timeout S  seconds the office program or the Ichitaro converter may take\n"
           "                      (default: 120)\n"
           "  --yes, --no         answer every question; otherwise asked on a terminal, else No\n"
           "  -j N, --jobs N      checks N files side by side (default: one per core), each\n"
           "                      listing written whole, in the order given; a run that asks\n"
           "                      on the terminal checks one file after the other\n"
           "       kiran-cli generate application|abstract SPEC [--day N] [--priority N]\n"
           "                       [--statement N] [--applicants LIST] [--attorneys LIST]\n"
           "                       [--yes|--no] [--home DIR]\n"
           "  writes the application form or abstract beside SPEC, or checks the existing one\n"
           "exit status: 0 no findings, 1 findings, 2 usage or I/O error\n";
}

std::optional<CheckOptions> ParseCheckOptions(const std::vector<std::string>& args,
                                              const TaskRegistry& tasks, std::string& error) {
    CheckOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            const std::size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                out = arg.substr(eq + 1);
                return true;
            }
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto is = [&](const char* name) {
            return arg == name || arg.rfind(std::string(name) + "=", 0) == 0;
        };
        std::string text;
        if (is("--tasks")) {
            if (!value(text)) return std::nullopt;
            options.tasks = SplitList(text);
            if (options.tasks.empty()) {
                error = "--tasks needs at least one task";
                return std::nullopt;
            }
            for (const std::string& task : options.tasks) {
                if (tasks.Find(task) == nullptr) {
                    error = "unknown or unavailable task: " + task;
                    return std::nullopt;
                }
            }
        } else if (is("--format")) {
            if (!value(text)) return std::nullopt;
            if (text == "text") {
                options.format = OutputFormat::kText;
            } else if (text == "json") {
                options.format = OutputFormat::kJson;
            } else if (text == "sarif") {
                options.format = OutputFormat::kSarif;
            } else if (text == "csv") {
                options.format = OutputFormat::kCsv;
            } else if (text == "html") {
                options.format = OutputFormat::kHtml;
            } else {
                error = "--format takes text, json, sarif, csv or html";
                return std::nullopt;
            }
        } else if (is("--color")) {
            if (!value(text)) return std::nullopt;
            if (text == "auto") {
                options.color = ColorMode::kAuto;
            } else if (text == "always") {
                options.color = ColorMode::kAlways;
            } else if (text == "never") {
                options.color = ColorMode::kNever;
            } else {
                error = "--color takes auto, always or never";
                return std::nullopt;
            }
        } else if (is("--home")) {
            if (!value(options.home)) return std::nullopt;
        } else if (is("--layout")) {
            if (!value(text)) return std::nullopt;
            if (text == "auto") {
                options.layout = LayoutProfile::kAuto;
            } else if (text == "old") {
                options.layout = LayoutProfile::kOld;
            } else if (text == "current") {
                options.layout = LayoutProfile::kCurrent;
            } else {
                error = "--layout takes auto, old or current";
                return std::nullopt;
            }
        } else if (is("--encoding")) {
            if (!value(text)) return std::nullopt;
            if (text == "auto") {
                options.encoding = InputEncoding::kAuto;
            } else if (text == "sjis") {
                options.encoding = InputEncoding::kSjis;
            } else if (text == "utf-8") {
                options.encoding = InputEncoding::kUtf8;
            } else {
                error = "--encoding takes auto, sjis or utf-8";
                return std::nullopt;
            }
        } else if (is("--office")) {
            if (!value(options.officePath)) return std::nullopt;
        } else if (is("--office-timeout")) {
            if (!value(text)) return std::nullopt;
            try {
                options.officeSeconds = std::stoi(text);
            } catch (const std::exception&) {
                options.officeSeconds = 0;
            }
            if (options.officeSeconds <= 0) {
                error = "--office-timeout takes a number of seconds";
                return std::nullopt;
            }
        } else if (is("--jobs") || arg == "-j" || (arg.rfind("-j", 0) == 0 && arg.size() > 2)) {
            if (arg.rfind("-j", 0) == 0 && arg.size() > 2) {
                text = arg.substr(2);
            } else if (!value(text)) {
                return std::nullopt;
            }
            try {
                std::size_t used = 0;
                options.jobs = std::stoi(text, &used);
                if (used != text.size()) options.jobs = 0;
            } catch (const std::exception&) {
                options.jobs = 0;
            }
            if (options.jobs <= 0) {
                error = "-j takes a number of files at once (at least 1)";
                return std::nullopt;
            }
        } else if (is("--diagram")) {
            if (!value(options.diagramPath)) return std::nullopt;
        } else if (arg == "--yes") {
            options.answer = Answer::kYes;
        } else if (arg == "--no") {
            options.answer = Answer::kNo;
        } else if (arg == "--new-numbers") {
            options.newNumbers = true;
        } else if (arg == "--differences-only") {
            options.differencesOnly = true;
        } else if (arg == "--html-only") {
            options.htmlOnly = true;
        } else if (ParseTaskOption(arg, tasks, options)) {
        } else if (arg == "--") {
            options.files.insert(options.files.end(), args.begin() + static_cast<long>(i) + 1,
                                 args.end());
            break;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            error = "unknown option: " + arg;
            return std::nullopt;
        } else {
            options.files.push_back(arg);
        }
    }
    if (options.htmlOnly) {
        // HTML formatting runs alone, as the main window's box allows.
        options.tasks.clear();
    }
    if (options.files.empty()) {
        error = "no file given";
        return std::nullopt;
    }
    return options;
}

}  // namespace kiran::cli
