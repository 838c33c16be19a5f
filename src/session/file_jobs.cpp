/*
 * Works out which files of a run must wait for one another and how files and threads are spread
 * over the cores.
 */
#include "session/file_jobs.h"

#include <algorithm>
#include <cctype>
#include <thread>

#include "common/ordered_jobs.h"
#include "common/paths.h"

namespace kiran {

// a/Brief.doc and b/brief.txt both get the key "name:brief", so the second waits for the first.
std::vector<std::ptrdiff_t> FilesCheckedInTurn(const std::vector<std::string>& paths) {
    std::vector<std::vector<std::string>> keys;
    for (const std::string& path : paths) {
        std::string name = NameOf(path);
        const std::size_t dot = name.rfind('.');
        std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
        if (dot != std::string::npos) name.resize(dot);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : extension) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // The "name:" prefix keeps a document called "outside program" from sharing the
        // converter's key.
        std::vector<std::string> own{"name:" + name};
        for (const char* converted : {"DOC", "DOCX", "RTF", "JBW", "JAW", "JSW", "JXW"}) {
            if (extension == converted) own.emplace_back("outside program");
        }
        keys.push_back(std::move(own));
    }
    return LatestEarlierWithSameKey(keys);
}

unsigned FileJobCount(int wanted, std::size_t files) {
    // hardware_concurrency may return 0; the floor of one also keeps the clamp bounds below in
    // order.
    const unsigned jobs = wanted > 0 ? static_cast<unsigned>(wanted)
                                     : std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::clamp<std::size_t>(files, 1, jobs));
}

unsigned ThreadsPerFile(unsigned filesAtOnce, unsigned cores) {
    // 8 cores for 3 files give 2 threads each; 4 cores for 8 files give 0, raised to 1.
    return std::max(1u, cores / std::max(1u, filesAtOnce));
}

}  // namespace kiran
