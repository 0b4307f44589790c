#pragma once
// The test process's own child processes, as the system lists them.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef _WIN32
// tlhelp32.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <tlhelp32.h>
// clang-format on
#else
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace setup_test {

#ifdef _WIN32
// Children of this process that are still running.
inline std::vector<int> running_children() {
    std::vector<int> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID != GetCurrentProcessId())
            continue;
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID);
        if (!process)
            continue;
        if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT)
            found.push_back(static_cast<int>(entry.th32ProcessID));
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    return found;
}

inline void kill_child(int pid) {
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid))) {
        TerminateProcess(process, 1);
        CloseHandle(process);
    }
}

// Ended children leave nothing behind on Windows.
inline void reap_ended_children() {}
#else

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

inline void kill_child(int pid) {
    ::kill(pid, SIGKILL);
}

// Collects every ended child, so that later tests start clean.
inline void reap_ended_children() {
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}
#endif

}  // namespace setup_test
