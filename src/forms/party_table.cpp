/*
 * Keeps the records of both kinds in memory and carries one of them at a time between records_ and
 * the boxes of view_. Each move first stores the boxes through RestNin, then changes ninKind_ or
 * ninNo_, then refills the boxes with RefreshNin, so a refused record stops the move with the
 * typed text still in place. Positions count from 1, and the one after the last record is a blank
 * form that joins the vector only once something is stored from it.
 */
#include "forms/party_table.h"

#include <algorithm>

#include "common/unicode.h"
#include "common/width.h"

namespace kiran {
namespace {

constexpr const char* kSettingsTitle = "環境設定";
// Captions of the six boxes, for the message that refuses one of them.
constexpr const char* kBoxCaptions[6] = {"【識別番号】",     "【郵便番号】", "【住所又は居所】",
                                         "【氏名又は名称】", "【電話番号】", "末尾"};

}  // namespace

void PartyTable::Load(const std::string& dataFolder) {
    for (int kind : {kApplicants, kAttorneys}) {
        records_[kind] = ReadPartyFile(PartyFilePath(dataFolder, kind));
    }
    ninKind_ = kApplicants;
    NinKindChanged(kApplicants);
}

bool PartyTable::Save(const std::string& dataFolder) {
    // The shown record lives only in the boxes until it is stored, so without this step the last
    // edits would not reach the files.
    if (!RestNin(ninKind_, ninNo_)) return false;
    // Each file is replaced on its own, applicants first. When the attorney file fails, the
    // applicant file already holds the new records.
    for (int kind : {kApplicants, kAttorneys}) {
        const std::string path = PartyFilePath(dataFolder, kind);
        if (!WritePartyFile(path, records_[kind])) {
            ui_->ShowMessage(
                Sj(kSettingsTitle),
                Utf8ToSjis(path) + Sj("を書き込めませんでした。元のファイルは変更していません"));
            return false;
        }
    }
    return true;
}

bool PartyTable::RestNin(int ck, int cn) {
    const bool allEmpty = std::all_of(view_.boxes.begin(), view_.boxes.end(),
                                      [](const std::string& box) { return box.empty(); });
    // Leaving the blank position must not add an empty record. A ticked default alone is enough to
    // store one.
    if (allEmpty && !view_.defaultTicked) return true;
    // All boxes are checked before the first is written, so a refusal cannot leave a half-updated
    // record.
    for (std::size_t i = 0; i < view_.boxes.size(); ++i) {
        const std::string problem = PartyFieldProblem(view_.boxes[i]);
        if (!problem.empty()) {
            ui_->ShowMessage(Sj(kSettingsTitle), Sj(kBoxCaptions[i]) + Sj("：") + problem);
            return false;
        }
    }
    std::vector<PartyRecord>& records = records_[ck];
    // With 3 records, cn = 4 grows the vector to 4; a smaller cn overwrites in place. cn must be
    // at least 1.
    if (static_cast<int>(records.size()) < cn) records.resize(static_cast<std::size_t>(cn));
    PartyRecord& record = records[static_cast<std::size_t>(cn - 1)];
    record.fields[kFieldDefault] = view_.defaultTicked ? "1" : "0";
    // ProposedByDefault needs this flag as well as the tick.
    record.flagColumnEnded = true;
    for (std::size_t i = 0; i < view_.boxes.size(); ++i) record.fields[i + 1] = view_.boxes[i];
    return true;
}

void PartyTable::RefreshNin() {
    if (ninNo_ > NinCount(ninKind_)) {
        view_.defaultTicked = false;
        for (std::string& box : view_.boxes) box.clear();
        return;
    }
    const PartyRecord& record = records_[ninKind_][static_cast<std::size_t>(ninNo_ - 1)];
    view_.defaultTicked = record.DefaultTicked();
    for (std::size_t i = 0; i < view_.boxes.size(); ++i) view_.boxes[i] = record.fields[i + 1];
}

void PartyTable::NinKindChanged(int index) {
    // The kind being left is reset and greyed first, then the new one ungreyed, so the result is
    // also right when both are the same. With 3 records its code box shows 4.
    view_.codeBoxes[ninKind_] = std::to_string(NinCount(ninKind_) + 1);
    view_.codeBoxGrey[ninKind_] = true;
    ninKind_ = index;
    view_.codeBoxGrey[index] = false;
    ninNo_ = NinCount(index) + 1;
    ShowNumber(index);
    RefreshNin();
}

PartyTable::Move PartyTable::MoveBack(int kind) {
    if (!RestNin(ninKind_, ninNo_)) return Move::kRefused;
    // A press for the other kind only switches to it; no step is made.
    if (kind != ninKind_) {
        NinKindChanged(kind);
        return Move::kMoved;
    }
    if (ninNo_ == 1) return Move::kBeep;
    --ninNo_;
    ShowNumber(kind);
    RefreshNin();
    return Move::kMoved;
}

PartyTable::Move PartyTable::MoveForward(int kind) {
    if (!RestNin(ninKind_, ninNo_)) return Move::kRefused;
    if (kind != ninKind_) {
        NinKindChanged(kind);
        return Move::kMoved;
    }
    // The count is read after RestNin. With 3 records and position 4 filled in, the count is now 4
    // and the move goes on to 5; with position 4 left blank, it beeps.
    if (ninNo_ > NinCount(kind)) return Move::kBeep;
    ++ninNo_;
    ShowNumber(kind);
    RefreshNin();
    return Move::kMoved;
}

PartyTable::Move PartyTable::GoToTyped(int kind) {
    // Read first, because the steps below overwrite the code box.
    const int typed = sjis::LeadingNumber(view_.codeBoxes[kind]);
    if (!RestNin(ninKind_, ninNo_)) {
        ShowNumber(ninKind_);
        return Move::kRefused;
    }
    if (kind != ninKind_) {
        NinKindChanged(kind);
        return Move::kMoved;
    }
    // One past the count is allowed, as that is the blank new position.
    if (typed <= 0 || typed > NinCount(kind) + 1) {
        ShowNumber(kind);
        return Move::kBeep;
    }
    ninNo_ = typed;
    ShowNumber(kind);
    RefreshNin();
    return Move::kMoved;
}

bool PartyTable::TailChanged() {
    std::string& tail = view_.boxes[kFieldTail - 1];
    // An empty tail passes, so a call that follows the clearing below shows no second message.
    if (ninKind_ != kAttorneys || tail.empty()) return false;
    ui_->ShowMessage(Sj(kSettingsTitle), Sj("末尾(E)は、出願人に対してのみ指定します"));
    tail.clear();
    return true;
}

}  // namespace kiran
