/*
 * Turns the arguments of the check command into a CheckOptions, or into an error text, and builds
 * the usage text. ParseCheckOptions walks the arguments once: options with a value go through the
 * kValueOptions table or SetTasks, plain flags through SetFlag and then ParseTaskOption, and what
 * is left is a file name. The task names and the tasks' own flags come from the registry, for
 * parsing and for the help alike, so a new task needs no change here. Parsing stops at the first
 * refused argument.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace kiran::cli {
namespace {

// Empty items are dropped, so "a,,b," gives a and b, and "," gives an empty list, which SetTasks
// refuses.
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
            // The two blanks and dashes take 4 columns, so a flag of 18 characters or more reaches
            // the margin of 22 and gets its own line; a shorter one shares the line with its first
            // help line.
            if (line.size() >= kMargin) {
                text += line + ", --no-" + option.flag + "\n";
                line.clear();
            }
            std::stringstream help(option.help);
            std::string helpLine;
            while (std::getline(help, helpLine)) {
                // Pads the flag on the first pass; after the clear below, later help lines get 22
                // blanks instead.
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
                // Repeated flags are all kept, in the order given, and PrepareState hands them to
                // the settings in that order.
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
    // The comma goes before each name but the first, so the list has none at its end.
    for (const std::string& name : tasks.Names()) names += (names.empty() ? "" : ", ") + name;
    return "usage: kiran-cli check [--tasks LIST] [--format text|json|sarif|csv|html]\n"
           "                       [--color auto|always|never] [--encoding auto|sjis|utf-8]\n"
           "                       [--home DIR] [--layout auto|old|current] [--yes|--no]\n"
           "                       [--new-numbers] [--differences-only] [--html-only]\n" +
           OptionSynopsis(tasks) +
           "                       [--diagram FILE.svg] [--review FILE.docx] [--office PATH]\n"
           "                       [--office-timeout S] [-j N] FILE...\n"
           "  LIST: comma-separated tasks out of: " +
           names +
           "\n"
           "  --encoding E        how plain texts are read: auto recognises UTF-8 and UTF-16\n"
           "  --new-numbers       renumbering gives paragraphs new numbers where needed\n"
           "  --differences-only  the numeral check lists only names that differ\n"
           "  --html-only         only the HTML formatting of HTML documents\n" +
           OptionHelp(tasks) +
           "  --diagram FILE.svg  also writes the listing (with the claims diagram) as SVG\n"
           "  --review FILE.docx  also writes a copy of each .docx with its findings as Word\n"
           "                      comments (the document itself stays as it is)\n"
           "  --office PATH       office program for .doc and .rtf (default: soffice)\n"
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

namespace {

// `text` as one of `names`; false when it is none of them.
template <typename T>
bool Choose(const std::string& text, std::initializer_list<std::pair<const char*, T>> names,
            T& out) {
    // `out` is written only on a match, so a refused value leaves the caller's variable as it was.
    for (const auto& [name, value] : names) {
        if (text == name) {
            out = value;
            return true;
        }
    }
    return false;
}

// A whole positive number, else 0.
int PositiveNumber(const std::string& text) {
    // stoi stops at the first character that is no digit, so the length used is compared with the
    // whole: "30s" uses 2 of 3 characters and gives 0. Text without a number, or a number too
    // large for an int, throws and gives 0 as well.
    try {
        std::size_t used = 0;
        const int number = std::stoi(text, &used);
        return used == text.size() && number > 0 ? number : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// An option with a value, as "--name VALUE" or "--name=VALUE": false and
// `error` set when the value is refused.
struct ValueOption {
    const char* name;
    const char* refusal;  // the error for a value it does not take
    bool (*parse)(const std::string& text, CheckOptions& options);
};

// The entries whose refusal is empty have a parse that takes whatever text it gets, so their
// refusal is never shown. A new option needs only a row here and its lines in UsageText.
const ValueOption kValueOptions[] = {
    {"--format", "--format takes text, json, sarif, csv or html",
     [](const std::string& text, CheckOptions& o) {
         return Choose(text,
                       {std::pair{"text", OutputFormat::kText},
                        {"json", OutputFormat::kJson},
                        {"sarif", OutputFormat::kSarif},
                        {"csv", OutputFormat::kCsv},
                        {"html", OutputFormat::kHtml}},
                       o.format);
     }},
    {"--color", "--color takes auto, always or never",
     [](const std::string& text, CheckOptions& o) {
         return Choose(text,
                       {std::pair{"auto", ColorMode::kAuto},
                        {"always", ColorMode::kAlways},
                        {"never", ColorMode::kNever}},
                       o.color);
     }},
    {"--layout", "--layout takes auto, old or current",
     [](const std::string& text, CheckOptions& o) {
         // Parsed into a local first, so that the optional is set only for a known name. While it
         // is unset, PrepareState keeps the layout from the settings.
         LayoutProfile layout{};
         const bool known = Choose(text,
                                   {std::pair{"auto", LayoutProfile::kAuto},
                                    {"old", LayoutProfile::kOld},
                                    {"current", LayoutProfile::kCurrent}},
                                   layout);
         if (known) o.layout = layout;
         return known;
     }},
    {"--encoding", "--encoding takes auto, sjis or utf-8",
     [](const std::string& text, CheckOptions& o) {
         // As with the layout, an unset encoding leaves the one from the settings in force.
         InputEncoding encoding{};
         const bool known = Choose(text,
                                   {std::pair{"auto", InputEncoding::kAuto},
                                    {"sjis", InputEncoding::kSjis},
                                    {"utf-8", InputEncoding::kUtf8}},
                                   encoding);
         if (known) o.encoding = encoding;
         return known;
     }},
    {"--home", "", [](const std::string& text, CheckOptions& o) { return (o.home = text), true; }},
    {"--office", "",
     [](const std::string& text, CheckOptions& o) { return (o.officePath = text), true; }},
    {"--office-timeout", "--office-timeout takes a number of seconds",
     [](const std::string& text, CheckOptions& o) {
         // A refused text stores 0 here, but ParseCheckOptions then returns no options at all, so
         // that 0 is not used.
         o.officeSeconds = PositiveNumber(text);
         return o.officeSeconds > 0;
     }},
    {"--jobs", "-j takes a number of files at once (at least 1)",
     [](const std::string& text, CheckOptions& o) {
         o.jobs = PositiveNumber(text);
         return o.jobs > 0;
     }},
    {"--diagram", "",
     [](const std::string& text, CheckOptions& o) { return (o.diagramPath = text), true; }},
    {"--review", "",
     [](const std::string& text, CheckOptions& o) { return (o.reviewPath = text), true; }},
};

// The flags without a value, tasks' options aside.
bool SetFlag(const std::string& arg, CheckOptions& options) {
    // Whole arguments are compared, so "--no" does not catch "--no-x", which goes on to
    // ParseTaskOption. Of several --yes and --no, the last one counts.
    if (arg == "--yes")
        options.answer = Answer::kYes;
    else if (arg == "--no")
        options.answer = Answer::kNo;
    else if (arg == "--new-numbers")
        options.newNumbers = true;
    else if (arg == "--differences-only")
        options.differencesOnly = true;
    else if (arg == "--html-only")
        options.htmlOnly = true;
    else
        return false;
    return true;
}

bool SetTasks(const std::string& text, const TaskRegistry& tasks, CheckOptions& options,
              std::string& error) {
    // Replaces the list of an earlier --tasks instead of adding to it.
    options.tasks = SplitList(text);
    if (options.tasks.empty()) {
        error = "--tasks needs at least one task";
        return false;
    }
    for (const std::string& task : options.tasks) {
        // Unknown names are refused here, before a file is opened; ApplyTasks would pass over them
        // without a word.
        if (tasks.Find(task) == nullptr) {
            error = "unknown or unavailable task: " + task;
            return false;
        }
    }
    return true;
}

// "-jN" and "-j N" are "--jobs".
std::string LongForm(const std::string& arg) {
    if (arg == "-j") return "--jobs";
    // "-j4" becomes "--jobs=4". Whatever else starts with -j is taken the same way: "-json"
    // becomes "--jobs=son" and is refused as a number of files.
    if (arg.rfind("-j", 0) == 0) return "--jobs=" + arg.substr(2);
    return arg;
}

}  // namespace

// Returns nothing and sets `error` when an argument is refused; on success `error` is left alone.
std::optional<CheckOptions> ParseCheckOptions(const std::vector<std::string>& args,
                                              const TaskRegistry& tasks, std::string& error) {
    CheckOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string arg = LongForm(args[i]);
        const std::size_t eq = arg.find('=');
        // Cut at the first "=", so "--home=/a=b" gives the value "/a=b". Without one, eq is npos
        // and the name is the whole argument.
        const std::string name = arg.substr(0, eq);
        const ValueOption* option = nullptr;
        for (const ValueOption& candidate : kValueOptions) {
            if (name == candidate.name) option = &candidate;
        }
        // --tasks is handled beside the table because its check needs the registry, which the
        // table's parse functions do not get.
        if (option != nullptr || name == "--tasks") {
            if (eq == std::string::npos && i + 1 >= args.size()) {
                // Names the argument as typed, "-j" and not the long form it was turned into.
                error = args[i] + " needs a value";
                return std::nullopt;
            }
            // The separate form takes the next argument whatever it looks like, even one starting
            // with a dash, and the increment keeps the loop from reading it again.
            const std::string text = eq != std::string::npos ? arg.substr(eq + 1) : args[++i];
            if (option == nullptr) {
                if (!SetTasks(text, tasks, options, error)) return std::nullopt;
            } else if (!option->parse(text, options)) {
                error = option->refusal;
                return std::nullopt;
            }
        } else if (arg == "--") {
            // The + 1 skips the "--" itself. Everything after it is a file, so names starting with
            // a dash can be given, and "-j" is not expanded there.
            options.files.insert(options.files.end(), args.begin() + static_cast<long>(i) + 1,
                                 args.end());
            break;
        } else if (SetFlag(arg, options) || ParseTaskOption(arg, tasks, options)) {
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            error = "unknown option: " + arg;
            return std::nullopt;
        } else {
            // The whole argument is stored, not the part before "=", so a file called a=b.txt
            // keeps its name. A lone "-" and an empty argument also end up here.
            options.files.push_back(arg);
        }
    }
    // Done after the loop so that it holds whether --tasks stands before or after --html-only.
    if (options.htmlOnly) {
        // HTML formatting runs alone, as the main window's box allows.
        options.tasks.clear();
    }
    // Checked last, so a wrong option is reported before a missing file.
    if (options.files.empty()) {
        error = "no file given";
        return std::nullopt;
    }
    return options;
}

}  // namespace kiran::cli
