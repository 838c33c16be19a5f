/*
 * Parses the arguments of the generate command and runs it on one specification. The run converts
 * the input to a working text, checks that text silently to fill the shared state and result, and
 * then generates the document with preset answers in place of a dialog. What the steps draw
 * collects on a text canvas that is printed once at the end. The exit status comes from the
 * generation state, the generated file and the counted findings.
 */
#include "cli/generate_command.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "checks/format/format_check.h"
#include "checks/result_session.h"
#include "cli/interrupt_cleanup.h"
#include "common/paths.h"
#include "common/unicode.h"
#include "document/input_conversion.h"
#include "document/temporary_files.h"
#include "forms/application_form.h"
#include "forms/era_date.h"
#include "forms/gan_ask_model.h"
#include "listing/listing.h"
#include "listing/text_canvas.h"
#include "session/session_setup.h"
#include "session/settings_file.h"

namespace kiran::cli {

std::optional<GenerateOptions> ParseGenerateOptions(const std::vector<std::string>& args,
                                                    std::string& error) {
    GenerateOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the value and moves i past it, whatever it looks like: in
        // "--home --yes" the folder becomes "--yes" and no answer is set.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto number = [&](std::optional<int>& out) {
            std::string text;
            if (!value(text)) return false;
            try {
                std::size_t used = 0;
                out = std::stoi(text, &used);
                // stoi stops at the first character that is no digit, so "12x" gives 12 with used
                // 2 of 3 and is refused here. Text without a number, or a number too large for
                // int, throws by itself and ends in the same error.
                if (used != text.size()) throw std::invalid_argument(text);
            } catch (const std::exception&) {
                error = arg + " takes a number";
                return false;
            }
            return true;
        };
        std::string text;
        if (arg == "--day") {
            if (!number(options.day)) return std::nullopt;
        } else if (arg == "--priority") {
            if (!number(options.priority)) return std::nullopt;
        } else if (arg == "--statement") {
            if (!number(options.statement)) return std::nullopt;
        } else if (arg == "--applicants") {
            if (!value(text)) return std::nullopt;
            options.applicants = text;
        } else if (arg == "--attorneys") {
            if (!value(text)) return std::nullopt;
            options.attorneys = text;
        } else if (arg == "--home") {
            if (!value(options.home)) return std::nullopt;
        } else if (arg == "--yes") {
            options.answer = Answer::kYes;
        } else if (arg == "--no") {
            options.answer = Answer::kNo;
        } else if (arg == "--color") {
            if (!value(text)) return std::nullopt;
            if (text == "always") {
                options.color = ColorMode::kAlways;
            } else if (text == "never") {
                options.color = ColorMode::kNever;
            } else if (text != "auto") {
                error = "--color takes auto, always or never";
                return std::nullopt;
            }
        } else if (arg == "--") {
            // A specification whose name starts with a hyphen follows "--", as for check.
            positional.insert(positional.end(), args.begin() + static_cast<long>(i) + 1,
                              args.end());
            // The remaining arguments were all copied above, so none of them is read as an option.
            break;
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option: " + arg;
            return std::nullopt;
        } else {
            positional.push_back(arg);
        }
    }
    // The count is tested first, so positional[0] exists when its word is compared.
    if (positional.size() != 2 || (positional[0] != "application" && positional[0] != "abstract")) {
        error = "generate takes application or abstract and one specification";
        return std::nullopt;
    }
    options.abstract = positional[0] == "abstract";
    options.specification = positional[1];
    return options;
}

int RunGenerateCommand(const GenerateOptions& options) {
    std::error_code fsError;
    // The error_code form doesn't throw: a path that can't be examined is reported like a missing
    // file.
    if (!std::filesystem::is_regular_file(options.specification, fsError)) {
        std::cerr << "kiran-cli: " << options.specification << ": no such file\n";
        return 2;
    }
    ProgramState state;
    state.dataFolder = ResolveDataFolder(options.home, "");
    // Set up before the conversion and the outside programs, so that an interrupt during either
    // finds the watcher running. Being declared after state, it is also destroyed before it.
    const InterruptCleanup interrupts(state.workingTexts);
    LoadSettings(state);
    // Cleared after the settings are loaded, so the run starts with no task flag set whatever they
    // hold.
    state.run.taskFlags.fill(0);
    // Made absolute first, so that a bare file name still has a folder.
    state.run.fileDir = FolderOf(std::filesystem::absolute(options.specification).string());
    state.run.fileNames = {NameOf(options.specification)};
    state.run.fileIndex = 1;

    CliUi ui(options.answer);
    OutsidePrograms programs(state);
    ConversionContext conversion{state, ui, programs.Processes(), programs.Office(),
                                 programs.Office().TimeLimit()};
    ResultState result;
    result.sourceFile = JoinPath(state.run.fileDir, state.run.fileNames[0]);
    const std::optional<WorkingText> text = ConvertInput(conversion, result.sourceFile);
    // When the conversion fails, result keeps its defaults and the test below stops before
    // CheckWorkFile would read them.
    if (text) {
        result.workFile = text->path;
        result.convertedInput = text->converted;
        result.htmlInput = text->html;
    }
    // An empty or binary specification is refused as the check refuses it, not made into a form.
    if (!text || CheckWorkFile(result, ui) != WorkFileCheck::kUsable) {
        // A normal return has to remove the working texts itself, since InterruptCleanup removes
        // them only on a signal.
        RemoveTemporaryFiles(state.workingTexts);
        return 2;
    }

    TextCanvas canvas;
    Listing listing(canvas);
    TaskContext context{state, result, listing, ui};
    // The title, claim count and kind come from a silent format check first.
    FormatCheckSilently(context);

    GanAnswers answers;
    // An option not given stays unset in the answers, which keeps it distinct from a given 0.
    answers.day = options.day;
    answers.priorityKind = options.priority;
    answers.statement = options.statement;
    // The command line's UTF-8 is turned into Shift_JIS for the answers.
    if (options.applicants) answers.applicantCodes = Utf8ToSjis(*options.applicants);
    if (options.attorneys) answers.attorneyCodes = Utf8ToSjis(*options.attorneys);
    PresetGanAsk dialog(answers, ui);
    GenerateDocument(state, context, options.abstract ? kGenerateAbstract : kGenerateApplication,
                     dialog, TodayLocal());
    RemoveTemporaryFiles(state.workingTexts);

    // In auto mode the color codes are left out when standard output is a pipe or a file.
    const bool color = options.color == ColorMode::kAlways ||
                       (options.color == ColorMode::kAuto && ::isatty(STDOUT_FILENO));
    // Printed before the status is decided, so whatever was drawn appears even when the run
    // returns 2.
    std::cout << canvas.Render(color) << std::flush;
    // Cancelled, refused at the name question, or not written: nothing to show for it.
    if (state.generation.ganAskCancelled || state.generation.generatedPath.empty() ||
        !std::filesystem::is_regular_file(state.generation.generatedPath, fsError)) {
        return 2;
    }
    // Findings that are not counted leave the status at 0; a single counted one makes it 1.
    for (const Finding& finding : listing.Findings()) {
        if (finding.counted) return 1;
    }
    return 0;
}

}  // namespace kiran::cli
