#pragma once
// The test process's own child processes, as the system lists them.

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace setup_test {

// Children of this process that are still running (ended but unreaped ones do not count).
inline std::vector<int> running_children() {
    std::vector<int> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        if (!std::getline(stat, text))
            continue;
        auto close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(text.c_str() + close + 1, " %c %d", &state, &ppid) != 2)
            continue;
        if (ppid == ::getpid() && state != 'Z' && state != 'X')
            found.push_back(std::stoi(entry.path().filename()));
    }
    return found;
}

// Collects every ended child, so that later tests start clean.
inline void reap_ended_children() {
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

}  // namespace setup_test
