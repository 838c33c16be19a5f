// The files of a renumbering run, in the order backup, write, commit: the
// document moves to its backup name before anything is written, the new text
// goes to a staging file beside it, and only a complete new text takes the
// document's name. A failure at any step leaves the document unchanged or its
// previous text in the backup.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "checks/renumber/renumberer.h"

namespace kiran {

// A line sink that writes a file.
class DocumentSink : public LineSink {
  public:
    // False once a write has failed.
    virtual bool Ok() const = 0;
    // Flushes and closes; false when the text did not reach the file completely.
    virtual bool Finish() = 0;
};

// Creates the file anew (CR LF line ends); nullptr when it cannot be created.
std::unique_ptr<DocumentSink> OpenDocumentSink(const std::string& path);

using DocumentSinkOpener = std::function<std::unique_ptr<DocumentSink>(const std::string& path)>;

class DocumentRewrite {
  public:
    explicit DocumentRewrite(std::string document);

    // Moves the document to its backup name (FNameChange), replacing an older
    // backup file. False, with nothing changed, when that cannot be done.
    bool MakeBackup();
    // Gives the new text the document's name.
    bool Commit();
    // Drops the new text and moves the backup back to the document's name;
    // false when the previous text stays in the backup.
    bool Restore();

    const std::string& Document() const { return document_; }
    const std::string& Backup() const { return backup_; }
    const std::string& Staging() const { return staging_; }

  private:
    std::string document_;
    std::string backup_;
    std::string staging_;
};

// Name of the staging file of a rewrite of `document`.
std::string StagingName(const std::string& document);

}  // namespace kiran
