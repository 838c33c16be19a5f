// What a run leaves outside the documents and must take back however it ends:
// the working texts in a folder of its own inside the data folder, the
// folders of outside programs (the office program's profile) and the process
// groups of outside programs still running. Copies of the program state share
// one record, and it may be read from another thread (the interrupt cleanup
// of the command line).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kiran {

class WorkingTexts {
  public:
    // Adds a path once.
    void Add(const std::string& path);
    // The paths in the order added.
    std::vector<std::string> Paths() const;
    // Keeps only `kept` of the listed paths.
    void Replace(std::vector<std::string> kept);

    // The folder of this run's working texts inside `dataFolder`, made on
    // first use under a name no other run has (open to the user only) and
    // locked while this run uses it, so two runs never share a working text
    // and a folder a killed run left is known by its free lock. Such leftovers
    // are removed when the folder is made. Empty when it cannot be made.
    std::string RunFolder(const std::string& dataFolder);
    // Removes the run folder with what this run wrote in it and frees its lock;
    // the next RunFolder makes a new one.
    void RemoveRunFolder();

    // Folders of outside programs, removed with all they hold when the run ends.
    void AddFolder(const std::string& path);
    void ForgetFolder(const std::string& path);
    std::vector<std::string> Folders() const;

    // Process groups of outside programs that are running now.
    void AddProcessGroup(int group);
    void ForgetProcessGroup(int group);
    std::vector<int> ProcessGroups() const;

  private:
    struct Shared {
        ~Shared();
        mutable std::mutex mutex;
        std::vector<std::string> paths;
        std::vector<std::string> folders;
        std::vector<int> groups;
        std::string runFolder;
        int runFolderLock = -1;  // open descriptor of the run folder, holding its lock
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

// The name a run folder starts with.
inline constexpr const char* kRunFolderPrefix = "kiran-run-";

}  // namespace kiran
