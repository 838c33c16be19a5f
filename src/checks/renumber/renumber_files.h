// The files of a renumbering run, in an order that keeps a whole text under
// the document's name at every moment: the document is locked, its text is
// copied to the backup name (whole or not at all), the new text goes to a
// staging file beside it, and only a complete new text is renamed over the
// document, once the backup is on the disk. A kill at any step leaves the document whole; the
// staging files it leaves are removed by the next run.
#pragma once

#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "checks/renumber/renumberer.h"
#include "platform/safe_save.h"

namespace kiran {

// Tells whether a new text is byte for byte the file it would replace: the
// bytes written are compared with the file's as they come.
class SameBytes {
  public:
    explicit SameBytes(const std::string& path);
    void Compare(std::string_view bytes);
    // Everything written so far matched and the file holds no more.
    bool Same();
    // Everything compared so far matched (the file may hold more).
    bool SameSoFar() const { return same_; }
    // Writes the file's first `size` bytes into `save`; false when the file
    // does not give them.
    bool CopyStartTo(SafeSave& save, std::size_t size) const;

  private:
    bool Refill();

    std::string path_;
    std::ifstream file_;
    std::string block_;   // of the file, read ahead
    std::size_t at_ = 0;  // in block_: the first byte not compared
    bool same_ = true;
};

// Writes the new text into a SafeSave, each line with CR LF. With `same`
// it is compared with the old text, and held back while it matches: a text
// that comes out unchanged (the usual case) is never written, and one that
// differs gets the old text's matching start copied when it first differs.
class SavedLineSink : public LineSink {
  public:
    // `firstDifference`, when given with `same`, runs when the new text first
    // differs, before anything is written (it makes the backup); false from
    // it stops the writing.
    explicit SavedLineSink(SafeSave& save, SameBytes* same = nullptr,
                           std::function<bool()> firstDifference = {})
        : save_(save), same_(same), firstDifference_(std::move(firstDifference)) {}
    void WriteLine(std::string_view line) override;
    // After the last line of a new text that is not the document: writes
    // what is still held back (all of it when the new text is the document's
    // start).
    void Finish();
    // False once the new text could not be written whole.
    bool Ok() const { return save_.Ok() && !copyFailed_; }
    // The first difference's step said false.
    bool BackupFailed() const { return backupFailed_; }

  private:
    void StartWriting();

    SafeSave& save_;
    SameBytes* same_;
    std::function<bool()> firstDifference_;
    bool copyFailed_ = false;
    bool backupFailed_ = false;
    std::size_t heldBack_ = 0;  // bytes of the new text matched and not written
    bool writing_ = false;      // the new text differs: it goes to the save
};

enum class RewriteStart {
    kReady,
    kMissing,      // no regular file at the document's name
    kLink,         // the document is a symbolic link: it is not rewritten
    kInUse,        // another run holds the document
    kBackupInUse,  // another run holds a document of the same backup name (SPEC.TXT, SPEC.TYT)
    kNoBackup,     // the backup could not be written; nothing changed
};

// Holds an exclusive advisory lock on the document from Start (or Lock) until it is
// destroyed, so that a second run refuses instead of interleaving; and on the
// other documents beside it that have the same backup name, and on the backup
// itself, so that two runs never write one backup. The backup is made at
// Start (after Lock, by MakeBackup) but only saved under its name by Replace: a rewrite that is
// dropped (nothing changed, or stopped) leaves neither a backup nor a new text.
class DocumentRewrite {
  public:
    explicit DocumentRewrite(std::string document);
    // With a backup name of its own instead of FNameChange's.
    DocumentRewrite(std::string document, std::string backup);
    ~DocumentRewrite();
    DocumentRewrite(const DocumentRewrite&) = delete;
    DocumentRewrite& operator=(const DocumentRewrite&) = delete;

    // Locks the document, removes what an interrupted run left and copies the
    // document for its backup (FNameChange unless given). The copy is written
    // here; its sync finishes beside the run.
    RewriteStart Start(SaveFault backupFault = {});
    // Start without the backup, for a rewrite that may find nothing to change:
    // MakeBackup copies it later, and Replace refuses until it has.
    RewriteStart Lock(SaveFault backupFault = {});
    // The backup copy of a locked document; false when it could not be written.
    bool MakeBackup();
    // Waits until the backup copy is on the disk, renames it to the backup
    // name, then commits the new text over the document. False, with the
    // document as it was and the new text dropped, when either failed.
    bool Replace(SafeSave& newText);
    // The document of the same backup name another run holds (kBackupInUse).
    const std::string& HeldBy() const { return heldBy_; }
    // Staging files of an interrupted earlier run removed by Start.
    int LeftOversRemoved() const { return leftOvers_; }

    const std::string& Document() const { return document_; }
    const std::string& Backup() const { return backup_; }

  private:
    bool LockSameBackupName();
    bool CopyToBackup();
    bool BackupSaved();

    std::string document_;
    std::string backup_;
    std::unique_ptr<SafeSave> backupCopy_;
    std::future<bool> backupSynced_;
    int fd_ = -1;
    std::vector<int> sameBackupLocks_;
    std::string heldBy_;
    int leftOvers_ = 0;
};

}  // namespace kiran
