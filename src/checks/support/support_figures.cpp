#include "checks/support/support_figures.h"

#include <set>
#include <string>

#include "checks/support/support_messages.h"
#include "common/unicode.h"

namespace kiran {
namespace {

namespace msg = support_messages;

std::string Label(std::u16string_view tagName) { return BytesOf(tagName); }

// A figure tag without a branch after its number (【図３】, not 【図３Ａ】).
bool IsBare(const FigureTag& tag) {
    return tag.label.size() == 1 + std::to_string(tag.number).size();
}

// The figures of one side, looked up by label and by number. A figure is held
// when the side has its label, or its number where either side gives no
// branch (【図３】 drawn as 【図３（ａ）】).
class FigureSet {
  public:
    explicit FigureSet(const std::vector<FigureTag>& tags) {
        for (const FigureTag& tag : tags) {
            labels_.insert(tag.label);
            numbers_.insert(tag.number);
            if (IsBare(tag)) bareNumbers_.insert(tag.number);
        }
    }
    bool Holds(const FigureTag& figure) const {
        return labels_.count(figure.label) > 0 ||
               (IsBare(figure) ? numbers_ : bareNumbers_).count(figure.number) > 0;
    }

  private:
    std::set<std::u16string> labels_;
    std::set<int> numbers_, bareNumbers_;
};

}  // namespace

void CheckFigures(const SupportFacts& facts, std::vector<SupportFinding>& out) {
    if (facts.drawings && facts.briefDescription) {
        const FigureSet drawn(facts.drawn);
        const FigureSet described(facts.described);
        for (const FigureTag& figure : facts.described) {
            if (!drawn.Holds(figure)) {
                out.push_back({msg::kFigureNotDrawn.code, Label(figure.label),
                               msg::Filled(msg::kFigureNotDrawn, ""), figure.layoutLine});
            }
        }
        for (const FigureTag& figure : facts.drawn) {
            if (!described.Holds(figure)) {
                out.push_back({msg::kFigureNotDescribed.code, Label(figure.label),
                               msg::Filled(msg::kFigureNotDescribed, ""), figure.layoutLine});
            }
        }
    }
    // The figures there are, as far as this file shows: drawn or described.
    const bool figuresKnown = facts.drawings || facts.briefDescription;
    std::set<int> figures;
    for (const FigureTag& f : facts.drawn) figures.insert(f.number);
    for (const FigureTag& f : facts.described) figures.insert(f.number);
    for (const Cited& c : facts.cited) {
        if (c.kind == CitedKind::kFigure) {
            if (figuresKnown && figures.count(c.number) == 0) {
                out.push_back({msg::kFigureMissing.code, std::string(msg::kInText),
                               msg::Filled(msg::kFigureMissing, c.shown), c.layoutLine});
            }
            continue;
        }
        // A claim may cite a table of the description; the claims of a file
        // without one cite what this file cannot show.
        if (c.inClaims && !facts.description) continue;
        const bool held = facts.descriptionTags.Of(c.kind).count(c.number) > 0 ||
                          (c.inClaims && facts.claimsTags.Of(c.kind).count(c.number) > 0);
        if (held) continue;
        const msg::Message& m = c.kind == CitedKind::kTable     ? msg::kTableMissing
                                : c.kind == CitedKind::kFormula ? msg::kFormulaMissing
                                                                : msg::kChemicalMissing;
        out.push_back({m.code, std::string(msg::kInText), msg::Filled(m, c.shown), c.layoutLine});
    }
    if (!figuresKnown) return;
    for (const Cited& c : facts.selected) {
        if (figures.count(c.number) == 0) {
            out.push_back({msg::kSelectedFigureMissing.code, Sj("選択図"),
                           msg::Filled(msg::kSelectedFigureMissing, c.shown), c.layoutLine});
        }
    }
}

}  // namespace kiran
