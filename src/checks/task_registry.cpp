#include "checks/task_registry.h"

#include <algorithm>

#include "checks/claims/claims_analysis.h"
#include "checks/format/format_check.h"
#include "checks/numerals/numeral_check.h"
#include "checks/renumber/renumber.h"
#include "checks/terms/term_check.h"

namespace kiran {

void TaskRegistry::Add(TaskEntry entry) {
    if (entry.flag < 0) {
        int next = kTaskHtmlOnly + 1;
        for (const TaskEntry& task : tasks_) next = std::max(next, task.flag + 1);
        entry.flag = next;
    }
    if (entry.flag >= kMaxTaskFlags) return;  // no flag left to select it by
    tasks_.push_back(std::move(entry));
}

const TaskEntry* TaskRegistry::Find(std::string_view name) const {
    for (const TaskEntry& task : tasks_) {
        if (task.name == name) return &task;
    }
    return nullptr;
}

std::vector<std::string> TaskRegistry::Names() const {
    std::vector<std::string> names;
    for (const TaskEntry& task : tasks_) names.push_back(task.name);
    return names;
}

namespace {

TaskRegistry MakeStandardTasks() {
    TaskRegistry tasks;
    tasks.Add({.name = std::string(kFormatTaskName),
               .flag = kTaskFormatCheck,
               .boxCaption = "書式チェック(&1&ﾇ)",
               .givesSummary = true,
               .needsSummary = false,
               .run = [](TaskContext& context) { FormatCheck(context); }});
    tasks.Add({.name = std::string(kNumeralTaskName),
               .flag = kTaskNumeralCheck,
               .boxCaption = "符号チェック(&2&ﾌ)",
               .run = NumeralCheck});
    tasks.Add({.name = std::string(kRenumberTaskName),
               .flag = kTaskRenumber,
               .boxCaption = "番号振り    (&3&ｱ)",
               .rewritesDocument = true,
               .run = [](TaskContext& context) { RenumberParagraphs(context); }});
    tasks.Add({.name = std::string(kClaimsTaskName),
               .flag = kTaskClaims,
               .boxCaption = "請求項の解析(&4&ｳ)",
               .run = AnalyzeClaims});
    tasks.Add({.name = std::string(kTermsTaskName),
               .boxCaption = "表記ゆれ    (&5&ｴ)",
               .run = TermCheck});
    return tasks;
}

}  // namespace

const TaskRegistry& StandardTasks() {
    // Built once and never changed: the program's tasks are fixed for its run.
    static const TaskRegistry tasks = MakeStandardTasks();
    return tasks;
}

}  // namespace kiran
