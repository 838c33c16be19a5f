// The files of a renumbering run, in an order that keeps a whole text under
// the document's name at every moment: the document is locked, its text is
// copied to the backup name (whole or not at all), the new text goes to a
// staging file beside it, and only a complete new text is renamed over the
// document, once the backup is on the disk. A kill at any step leaves the document whole; the
// staging files it leaves are removed by the next run.
#pragma once

#include <future>
#include <memory>
#include <string>

#include "checks/renumber/renumberer.h"
#include "platform/safe_save.h"

namespace kiran {

// Writes the new text into a SafeSave, each line with CR LF.
class SavedLineSink : public LineSink {
  public:
    explicit SavedLineSink(SafeSave& save) : save_(save) {}
    void WriteLine(std::string_view line) override {
        save_.Write(line);
        save_.Write("\r\n");
    }
    bool Ok() const { return save_.Ok(); }

  private:
    SafeSave& save_;
};

enum class RewriteStart {
    kReady,
    kMissing,   // no regular file at the document's name
    kLink,      // the document is a symbolic link: it is not rewritten
    kInUse,     // another run holds the document
    kNoBackup,  // the backup could not be written; nothing changed
};

// Holds an exclusive advisory lock on the document from Start until it is
// destroyed, so that a second run refuses instead of interleaving.
class DocumentRewrite {
  public:
    explicit DocumentRewrite(std::string document);
    // With a backup name of its own instead of FNameChange's.
    DocumentRewrite(std::string document, std::string backup);
    ~DocumentRewrite();
    DocumentRewrite(const DocumentRewrite&) = delete;
    DocumentRewrite& operator=(const DocumentRewrite&) = delete;

    // Locks the document, removes what an interrupted run left and copies the
    // document to its backup name (FNameChange unless given). The copy is written here; its
    // sync and rename finish beside the run (BackupSaved).
    RewriteStart Start(SaveFault backupFault = {});
    // Waits until the backup is on the disk under its name, then commits the
    // new text over the document. False, with the document as it was and the
    // new text dropped, when either failed.
    bool Replace(SafeSave& newText);
    // Staging files of an interrupted earlier run removed by Start.
    int LeftOversRemoved() const { return leftOvers_; }

    const std::string& Document() const { return document_; }
    const std::string& Backup() const { return backup_; }

  private:
    bool CopyToBackup(SaveFault fault);
    bool BackupSaved();

    std::string document_;
    std::string backup_;
    std::future<bool> backupSaved_;
    int fd_ = -1;
    int leftOvers_ = 0;
};

}  // namespace kiran
