// The in-memory party table behind the settings window's tab 出願人等: both
// party files, the record shown, and the moves between records. The window
// binds its controls to View and calls these operations; nothing here
// depends on a toolkit.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/ui.h"
#include "forms/party_files.h"

namespace kiran {

class PartyTable {
  public:
    // What the window shows (Windows-31J texts, line breaks as CR LF).
    struct View {
        bool defaultTicked = false;
        std::array<std::string, 6> boxes;             // fields 1 to 6
        std::array<std::string, 2> codeBoxes;         // record number of each kind
        std::array<bool, 2> codeBoxGrey{true, true};  // grey: not the kind shown
    };

    enum class Move {
        kMoved,
        kBeep,     // refused; the window sounds a beep
        kRefused,  // the shown record could not be stored; a message was shown
    };

    explicit PartyTable(Ui& ui) : ui_(&ui) {}

    // Reads both party files and shows the new-record position of applicants.
    void Load(const std::string& dataFolder);
    // Stores the shown record and writes both files atomically; false when a
    // record could not be stored or a file could not be written (a message was shown).
    bool Save(const std::string& dataFolder);

    // Stores the window's values into record `cn` of kind `ck` (RestNin).
    // Nothing is stored when all boxes are empty and the default is unticked.
    // A field that the file format cannot hold is refused with a message and
    // nothing of the record is stored; false then.
    bool RestNin(int ck, int cn);
    // Shows record NinNo of kind NinKind (RefreshNin).
    void RefreshNin();
    // Shows kind `index` at its new-record position (NinKindChanged).
    void NinKindChanged(int index);

    Move MoveBack(int kind);
    Move MoveForward(int kind);
    // Goes to the number typed into the code box of `kind`.
    Move GoToTyped(int kind);
    // The tail box changed: tail texts belong to applicants only. True when
    // the message was shown and the box emptied.
    bool TailChanged();

    int NinCount(int kind) const { return static_cast<int>(records_[kind].size()); }
    int NinKind() const { return ninKind_; }
    int NinNo() const { return ninNo_; }
    // NinTable(kind, number, field), number from 1.
    const std::string& NinTable(int kind, int number, int field) const {
        return records_[kind][number - 1].fields[field];
    }
    const std::vector<PartyRecord>& Records(int kind) const { return records_[kind]; }

    View& view() { return view_; }
    const View& view() const { return view_; }

  private:
    void ShowNumber(int kind) { view_.codeBoxes[kind] = std::to_string(ninNo_); }

    Ui* ui_;
    std::array<std::vector<PartyRecord>, 2> records_;
    int ninKind_ = kApplicants;
    int ninNo_ = 1;
    View view_;
};

}  // namespace kiran
