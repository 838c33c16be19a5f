// Which text of a document the terminology check reads, and the place each
// line is in. Not read: the text inside 【】, the 【書類名】 lines, the lines of
// a cited publication (【特許文献１】, 【非特許文献１】), the legend under
// 【符号の説明】 (the numeral check compares its names), the sequence listing
// and an application form in the same file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kiran {

class TermPlaces {
  public:
    explicit TermPlaces(std::string ignoreChar);

    // A byte range of the line that is read.
    struct Segment {
        std::size_t start = 0;
        std::size_t length = 0;
    };
    // Reads the place from a line and returns the parts of it to read
    // (none for a line that is not read). The ranges index `line`.
    const std::vector<Segment>& Read(std::string_view line);

    // The paragraph, claim or section tag the last line stands under
    // (Windows-31J, 【００１２】, 【請求項３】); empty before the first.
    const std::string& Label() const { return label_; }

  private:
    enum class Part { kText, kLegend, kSkipped };
    void ReadTag(std::string_view name, std::string_view after);
    void SplitOutsideBrackets(std::string_view line, std::size_t from);

    std::string ignoreChar_;
    Part part_ = Part::kText;
    bool skipDocument_ = false;
    bool skipLine_ = false;
    std::string label_;
    std::vector<Segment> segments_;
    std::string scratch_;
};

}  // namespace kiran
