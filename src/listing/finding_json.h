// One finding in its JSON form, as the JSON report lists it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/unicode.h"
#include "listing/finding_store.h"

namespace kiran::listing {

// Writes findings in their JSON form, reusing the text of recent ones: a
// check writes several findings of one task and line in a row, and the same
// short kinds and messages again and again; a look-up costs less than
// decoding and quoting them.
class FindingJsonWriter {
  public:
    void Append(const FindingView& finding, std::string& out);

  private:
    // `{"task": ..., "code": ..., "page": ..., "line": ...`
    void AppendHead(const FindingView& finding, std::string& out);
    // `, "kind": ..., "message": ..., "counted": ...}`
    void AppendTail(const FindingView& finding, std::string& out);

    struct Tail {
        std::string sjis;  // the kind, then the message
        std::size_t kindSize = 0;
        bool counted = false;
        std::string json;  // empty while unused
    };
    static constexpr std::size_t kTails = 512;
    static constexpr std::size_t kLongestKept = 64;  // bytes of Windows-31J, kind and message
    std::vector<Tail> tails_ = std::vector<Tail>(kTails);
    // The head of the finding before.
    std::string headTask_;
    std::string headCode_;
    std::int32_t headPosition_ = 0;
    bool headFormLine_ = false;
    std::string headJson_;  // empty while unused
    std::string scratch_;
    SjisDecoder decoder_;
};

}  // namespace kiran::listing
