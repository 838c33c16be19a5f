// The catalogue of a task's messages: each finding a task writes carries one
// of its codes, so reports can name and filter findings by kind and rewording
// a message keeps its code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiran {

enum class MessageKind {
    kFinding,  // counted: it adds to the file's error count
    kNote,     // listed, never counted
    kEither,   // counted or not as the document's layout or content decides
};

struct TaskMessage {
    std::string_view code;  // "task/name": stable, never reused for another message
    MessageKind kind = MessageKind::kFinding;
    std::string text{};  // UTF-8; "…" stands for the words the message quotes
    // Lines put into a small clean document of the task: `trigger` gives this
    // code, `clean` gives no finding at all. A line "name|…" moves itself and
    // the lines after it to the place "<<name>>" of that document ("head": its
    // top; default: the description's text); "-|old line" takes that line out,
    // the lines after it standing in its stead; "with|--flag" runs the task
    // with that command-line flag.
    // Empty: the message cannot arise from a few lines alone (its comment says why).
    std::string trigger{};
    std::string clean{};
};

using MessageCatalogue = std::vector<TaskMessage>;

}  // namespace kiran
