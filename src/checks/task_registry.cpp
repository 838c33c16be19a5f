/*
 * Builds and searches the ordered table of tasks that the rest of the program looks tasks,
 * messages and options up in. MakeStandardTasks fills a TaskRegistry through Add, and
 * StandardTasks keeps that one table for the whole run. The order of the entries matters twice: it
 * is the running order, and it settles the flags handed to entries that name none. Lookups return
 * pointers into the stored entries or null, and Message turns to the DriverMessages catalogue when
 * no task has the code.
 */
#include "checks/task_registry.h"

#include <algorithm>

#include "checks/claims/claims_analysis.h"
#include "checks/claims/claims_messages.h"
#include "checks/claims/claims_options.h"
#include "checks/conversion_notes.h"
#include "checks/format/format_check.h"
#include "checks/format/format_messages.h"
#include "checks/numerals/numeral_check.h"
#include "checks/numerals/numeral_messages.h"
#include "checks/numerals/numeral_options.h"
#include "checks/renumber/renumber.h"
#include "checks/renumber/renumber_messages.h"
#include "checks/support/support_check.h"
#include "checks/terms/term_check.h"
#include "checks/terms/term_messages.h"
#include "checks/terms/term_options.h"
#include "forms/form_messages.h"

namespace kiran {

// The append may move the stored entries, so a pointer got from Find must not be used after a
// later Add. Names are not compared: of two entries with the same name, Find gives the one added
// first.
void TaskRegistry::Add(TaskEntry entry) {
    if (entry.flag < 0) {
        // Starting above kTaskHtmlOnly keeps automatic flags clear of the ones up to it. Gaps are
        // not filled: with entries at one and four above kTaskHtmlOnly, the next gets five above.
        int next = kTaskHtmlOnly + 1;
        for (const TaskEntry& task : tasks_) next = std::max(next, task.flag + 1);
        entry.flag = next;
    }
    // The caller gets no sign of this; Find simply returns null for the name afterwards.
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

// The first match wins, with the tasks in table order and the driver's own messages last.
const TaskMessage* TaskRegistry::Message(std::string_view code) const {
    for (const TaskEntry& task : tasks_) {
        for (const TaskMessage& message : task.messages) {
            if (message.code == code) return &message;
        }
    }
    for (const TaskMessage& message : DriverMessages()) {
        if (message.code == code) return &message;
    }
    return nullptr;
}

// Keys share one space across all tasks: two options with the same key would also read the same
// setting in TaskOptionOn.
const TaskOption* TaskRegistry::Option(std::string_view key) const {
    for (const TaskEntry& task : tasks_) {
        for (const TaskOption& option : task.options) {
            if (option.key == key) return &option;
        }
    }
    return nullptr;
}

// A stored setting decides, whether on or off. Without one, an option with followsLayout takes
// layoutCurrent and its defaultOn is ignored; other options take defaultOn.
bool TaskOptionOn(const Settings& settings, const TaskOption& option, bool layoutCurrent) {
    return settings.Option(option.key)
        .value_or(option.followsLayout ? layoutCurrent : option.defaultOn);
}

// Built at the first call, and it must stay unchanged after that because Message hands out
// pointers into it.
const MessageCatalogue& DriverMessages() {
    static const MessageCatalogue messages = [] {
        MessageCatalogue all = FormMessages();
        // 𠮷 (U+20BB7) has no Windows-31J code while the common form 吉 has one, so the two samples
        // differ only in the character under test.
        all.push_back(
            {kUnconvertibleCode, MessageKind::kFinding, "『〓』(U+…) は Shift-JIS に変換できません",
             "with|--encoding utf-8\n　𠮷野の傘。", "with|--encoding utf-8\n　吉野の傘。"});
        // The byte 0xFF occurs in no valid UTF-8 text. The hex escape ends before 。; a hex digit
        // in that place would be read as part of it.
        all.push_back({kInvalidBytesCode, MessageKind::kFinding,
                       "『〓』 UTF-… として読めないバイトです（…か所）",
                       "with|--encoding utf-8\n　傘\xff。", "with|--encoding utf-8\n　傘。"});
        return all;
    }();
    return messages;
}

namespace {

TaskRegistry MakeStandardTasks() {
    TaskRegistry tasks;
    // First because it leaves the summary that later tasks read. It turns needsSummary off, which
    // is on by default, as it cannot wait for its own result.
    tasks.Add(
        {.name = std::string(kFormatTaskName),
         .flag = kTaskFormatCheck,
         .title = {.heading = "書式チェック", .writtenByTask = true},
         .box = {.caption = "書式チェック", .accessKeys = "&1&ﾇ", .tip = "書式をチェックします"},
         .messages = FormatMessages(),
         .givesSummary = true,
         .needsSummary = false,
         .run = [](TaskContext& context) { FormatCheck(context); }});
    // writtenByTask stays false, so WriteTaskStart writes this heading, with a rule above it even
    // when no earlier task was selected.
    tasks.Add({.name = std::string(kNumeralTaskName),
               .flag = kTaskNumeralCheck,
               .title = {.heading = "符号チェック", .ruleWhenFirst = true},
               .box = {.caption = "符号チェック",
                       .accessKeys = "&2&ﾌ",
                       .tip = "符号の内容のチェックをします"},
               .options = {NumeralConsistencyOption()},
               .messages = NumeralMessages(),
               .run = NumeralCheck});
    // The blanks that pad the caption stay in front of the keys: Caption() gives "番号振り    (&3&ｱ)".
    tasks.Add({.name = std::string(kRenumberTaskName),
               .flag = kTaskRenumber,
               .title = {.heading = "番号振り"},
               .box = {.caption = "番号振り    ",
                       .accessKeys = "&3&ｱ",
                       .tip = "段落番号等を振り直します"},
               .messages = RenumberMessages(),
               .rewritesDocument = true,
               .run = [](TaskContext& context) { RenumberParagraphs(context); }});
    // With writtenByTask set, WriteTaskStart returns early, so blankAfterRule takes effect only
    // through WriteTaskSeparator or WriteOwnTaskStart.
    tasks.Add(
        {.name = std::string(kClaimsTaskName),
         .flag = kTaskClaims,
         .title = {.heading = "請求項の従属関係", .writtenByTask = true, .blankAfterRule = true},
         .box = {.caption = "請求項の解析",
                 .accessKeys = "&4&ｳ",
                 .tip = "請求項を解析し、ビジュアル化します"},
         .options = {AntecedentsOption()},
         .messages = ClaimsMessages(),
         .run = [](TaskContext& context) { AnalyzeClaims(context); }});
    // Writes its heading itself: under the old layout (unless its setting says
    // otherwise) it writes nothing, so those listings stay as they were.
    tasks.Add({.name = std::string(kTermsTaskName),
               .title = {.heading = "表記ゆれチェック", .writtenByTask = true},
               .box = {.caption = "表記ゆれ    ",
                       .accessKeys = "&5&ｴ",
                       .tip = "一つの用語が複数の表記で書かれていないか調べます"},
               .options = {TermCheckOption(), TermHouseStyleOption()},
               .messages = TermMessages(),
               .run = TermCheck});
    // Writes its heading itself, like the terms check: nothing under the old layout.
    tasks.Add({.name = std::string(kSupportTaskName),
               .title = {.heading = "記載の裏付けチェック", .writtenByTask = true},
               .box = {.caption = "記載の裏付け",
                       .accessKeys = "&6&ｵ",
                       .tip = "図・表と請求項が明細書に裏付けられているか調べます"},
               .options = SupportTaskOptions(),
               .messages = SupportMessages(),
               .run = CheckSupport});
    // The last two entries name no flag: terms gets the first one past kTaskHtmlOnly and the flags
    // above, and support the one after it. Another unflagged entry placed before them would shift
    // both.
    return tasks;
}

}  // namespace

const TaskRegistry& StandardTasks() {
    // Built once and never changed: the program's tasks are fixed for its run.
    static const TaskRegistry tasks = MakeStandardTasks();
    return tasks;
}

}  // namespace kiran
