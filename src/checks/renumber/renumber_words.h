// The Windows-31J words and messages of the renumbering that every layout
// shares, converted once per run.
#pragma once

#include <string>

namespace kiran {

struct RenumberWords {
    RenumberWords();

    std::string docName;       // 書類名
    std::string description;   // 明細書
    std::string openBracket;   // 【
    std::string closeBracket;  // 】
    std::string textBeforeTag;
    std::string docNameIs;  // 【書類名】が
    std::string is;         // です
    std::string addedBefore;
    std::string addedAfter;
    std::string added;
    std::string changedTo;
    std::string sentenceBreak;
};

}  // namespace kiran
