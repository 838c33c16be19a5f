// The working texts a run wrote into the data folder: the only files its
// cleanup removes. Copies of the program state share one list, and it may be
// read from another thread (the interrupt cleanup of the command line).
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

  private:
    struct Shared {
        mutable std::mutex mutex;
        std::vector<std::string> paths;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace kiran
