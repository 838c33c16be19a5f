// Every message of every task's catalogue: its triggering line, put into a
// clean document, gives that code and no other; its clean line gives nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "checks/task_registry.h"
#include "cli/cli_main.h"
#include "common/unicode.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

struct CatalogueCase {
    std::string task;
    TaskMessage message;
};

void PrintTo(const CatalogueCase& c, std::ostream* out) { *out << c.message.code; }

std::vector<CatalogueCase> TriggeredMessages() {
    std::vector<CatalogueCase> cases;
    for (const TaskEntry& task : StandardTasks().Tasks()) {
        for (const TaskMessage& message : task.messages) {
            if (!message.trigger.empty()) cases.push_back({task.name, message});
        }
    }
    // The driver's own messages arise in any task's run: the first one's.
    for (const TaskMessage& message : DriverMessages()) {
        if (!message.trigger.empty())
            cases.push_back({StandardTasks().Tasks().front().name, message});
    }
    return cases;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

// The clean document with `lines` put in. A line "place|text" switches the
// place for itself and the lines after it: "head" is the top of the document,
// any other name the line "<<name>>" of the clean document, and "-|old line"
// takes that line of the clean document out, the lines after it standing in
// its stead (none: the line is only removed). The default place is "text".
// A line "with|--flag value" is no line of the document but runs the task with
// those command-line words; with "--encoding utf-8" the document is written in
// UTF-8, the lines put in byte for byte, and with "--layout old" it starts from
// the clean document of the old layout.
std::string DocumentWith(const std::string& lines) {
    std::map<std::string, std::vector<std::string>> at;       // place -> lines
    std::map<std::string, std::vector<std::string>> instead;  // removed line -> lines
    std::vector<std::string>* target = &at["text"];
    bool utf8 = false;
    bool old = false;
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        std::string line = lines.substr(start, end - start);
        start = end + 1;
        const std::size_t bar = line.find('|');
        const bool placed =
            bar != std::string::npos && bar < 12 &&
            std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(bar),
                        [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
        if (placed && line.compare(0, bar, "with") == 0) {
            utf8 = utf8 || line.find("--encoding utf-8") != std::string::npos;
            old = old || line.find("--layout old") != std::string::npos;
            continue;
        }
        if (placed && line.compare(0, bar, "-") == 0) {
            target = &instead[line.substr(bar + 1) + "\r\n"];
            continue;
        }
        if (placed) {
            target = &at[line.substr(0, bar)];
            line.erase(0, bar + 1);
        }
        target->push_back(line);
    }
    const std::string clean = SjisToUtf8(testing::ReadBytes(
        testing::FixturePath(old ? "catalogue/clean_old.txt" : "catalogue/clean_current.txt")));
    std::string out = Joined(at["head"]);
    for (std::size_t start = 0; start < clean.size();) {
        std::size_t end = clean.find("\r\n", start);
        end = end == std::string::npos ? clean.size() : end + 2;
        const std::string line = clean.substr(start, end - start);
        start = end;
        if (line.rfind("<<", 0) == 0) {
            const std::string place = line.substr(2, line.size() - 6);
            if (const auto it = at.find(place); it != at.end()) out += Joined(it->second);
        } else if (const auto it = instead.find(line); it != instead.end()) {
            out += Joined(it->second);
            instead.erase(it);
        } else {
            out += line;
        }
    }
    return utf8 ? out : Utf8ToSjis(out);
}

// The codes of the findings `task` writes on the clean document with `lines`.
std::multiset<std::string> CodesWith(const std::string& task, const std::string& lines) {
    testing::TempDir dir;
    const std::string path = dir.File("doc.txt");
    testing::WriteBytes(path, DocumentWith(lines));
    std::vector<std::string> args{"check",    "--tasks", task,
                                  "--format", "json",    "--differences-only",
                                  "--yes",    "--home",  dir.Path()};
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        if (lines.compare(start, 5, "with|") == 0) {
            std::istringstream words(lines.substr(start + 5, end - start - 5));
            for (std::string word; words >> word;) args.push_back(word);
        }
        start = end + 1;
    }
    args.push_back(path);
    ::testing::internal::CaptureStdout();
    cli::RunCli(args, StandardTasks());
    const std::string json = ::testing::internal::GetCapturedStdout();
    std::multiset<std::string> codes;
    static const std::regex kCode("\"code\": \"([^\"]*)\"");
    for (std::sregex_iterator it(json.begin(), json.end(), kCode), end; it != end; ++it) {
        codes.insert((*it)[1]);
    }
    return codes;
}

class MessageCatalogue : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(MessageCatalogue, TriggerGivesItsCodeAndCleanLineNothing) {
    const CatalogueCase& c = GetParam();
    const std::multiset<std::string> triggered = CodesWith(c.task, c.message.trigger);
    ASSERT_FALSE(triggered.empty()) << c.message.trigger;
    EXPECT_EQ(std::set<std::string>(triggered.begin(), triggered.end()),
              std::set<std::string>{std::string(c.message.code)});
    EXPECT_EQ(CodesWith(c.task, c.message.clean), std::multiset<std::string>{}) << c.message.clean;
}

INSTANTIATE_TEST_SUITE_P(EveryTask, MessageCatalogue, ::testing::ValuesIn(TriggeredMessages()),
                         [](const ::testing::TestParamInfo<CatalogueCase>& info) {
                             std::string name(info.param.message.code);
                             for (char& c : name) {
                                 if (c == '/' || c == '-') c = '_';
                             }
                             return name;
                         });

TEST(MessageCatalogue, CodesAreUniqueAndNamedAfterTheirTask) {
    std::set<std::string_view> seen;
    for (const TaskEntry& task : StandardTasks().Tasks()) {
        EXPECT_FALSE(task.messages.empty()) << task.name;
        for (const TaskMessage& message : task.messages) {
            EXPECT_TRUE(seen.insert(message.code).second) << message.code;
            EXPECT_EQ(message.code.substr(0, task.name.size() + 1), task.name + "/")
                << message.code;
            EXPECT_FALSE(message.text.empty()) << message.code;
        }
    }
    for (const TaskMessage& message : DriverMessages()) {
        EXPECT_TRUE(seen.insert(message.code).second) << message.code;
    }
}

// The README's table of finding codes has a row for every code.
TEST(MessageCatalogue, ReadmeListsEveryCode) {
    const std::string readme = testing::ReadBytes(testing::FixturePath("../../README.md"));
    ASSERT_FALSE(readme.empty());
    std::vector<const TaskMessage*> all;
    for (const TaskEntry& task : StandardTasks().Tasks()) {
        for (const TaskMessage& message : task.messages) all.push_back(&message);
    }
    for (const TaskMessage& message : DriverMessages()) all.push_back(&message);
    for (const TaskMessage* message : all) {
        EXPECT_NE(readme.find("| `" + std::string(message->code) + "` |"), std::string::npos)
            << message->code;
    }
}

// Every code written on documents full of faults is in a catalogue.
TEST(MessageCatalogue, EveryWrittenCodeIsCatalogued) {
    testing::TempDir dir;
    std::vector<std::string> args{"check",  "--tasks", "format,numerals,claims", "--format", "json",
                                  "--home", dir.Path()};
    for (const char* fixture : {"format/faults.txt", "real/jp2021044249a.txt",
                                "claims/umbrella_claims.txt", "numerals/list_and_names.txt"}) {
        args.push_back(testing::FixturePath(fixture));
    }
    ::testing::internal::CaptureStdout();
    cli::RunCli(args, StandardTasks());
    const std::string json = ::testing::internal::GetCapturedStdout();
    static const std::regex kCode("\"code\": \"([^\"]*)\"");
    int codes = 0;
    for (std::sregex_iterator it(json.begin(), json.end(), kCode), end; it != end; ++it, ++codes) {
        EXPECT_NE(StandardTasks().Message((*it)[1].str()), nullptr) << (*it)[1];
    }
    EXPECT_GT(codes, 20);
}

// The clean documents themselves: no task finds anything in them.
TEST(MessageCatalogue, CleanDocumentGivesNoFinding) {
    for (const TaskEntry& task : StandardTasks().Tasks()) {
        EXPECT_EQ(CodesWith(task.name, ""), std::multiset<std::string>{}) << task.name;
        EXPECT_EQ(CodesWith(task.name, "with|--layout old"), std::multiset<std::string>{})
            << task.name;
    }
}

}  // namespace
}  // namespace kiran
