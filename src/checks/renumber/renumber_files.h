// The files of a renumbering run, in an order that keeps a whole text under
// the document's name at every moment: the document is locked, its text is
// copied to the backup name (whole or not at all), the new text goes to a
// staging file beside it, and only a complete new text is renamed over the
// document, once the backup is on the disk. A kill at any step leaves the document whole; the
// staging files it leaves are removed by the next run.
#pragma once

#include <fstream>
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

  private:
    bool Refill();

    std::ifstream file_;
    std::string block_;   // of the file, read ahead
    std::size_t at_ = 0;  // in block_: the first byte not compared
    bool same_ = true;
};

// Writes the new text into a SafeSave, each line with CR LF, comparing it
// with the old text when `same` is given.
class SavedLineSink : public LineSink {
  public:
    explicit SavedLineSink(SafeSave& save, SameBytes* same = nullptr) : save_(save), same_(same) {}
    void WriteLine(std::string_view line) override {
        save_.Write(line);
        save_.Write("\r\n");
        if (same_ != nullptr) {
            same_->Compare(line);
            same_->Compare("\r\n");
        }
    }
    bool Ok() const { return save_.Ok(); }

  private:
    SafeSave& save_;
    SameBytes* same_;
};

enum class RewriteStart {
    kReady,
    kMissing,      // no regular file at the document's name
    kLink,         // the document is a symbolic link: it is not rewritten
    kInUse,        // another run holds the document
    kBackupInUse,  // another run holds a document of the same backup name (SPEC.TXT, SPEC.TYT)
    kNoBackup,     // the backup could not be written; nothing changed
};

// Holds an exclusive advisory lock on the document from Start until it is
// destroyed, so that a second run refuses instead of interleaving; and on the
// other documents beside it that have the same backup name, and on the backup
// itself, so that two runs never write one backup. The backup is made at
// Start but only saved under its name by Replace: a rewrite that is dropped
// (nothing changed, or stopped) leaves neither a backup nor a new text.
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
    bool CopyToBackup(SaveFault fault);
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
