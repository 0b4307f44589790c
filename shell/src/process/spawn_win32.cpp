// CreateProcessW with an explicit handle list: the child inherits its three standard handles
// and nothing else, so a pipe of one command can never be held open by another child started
// at the same time (the backend by a provisioning command's pipe, say), which would keep the
// reader waiting for an end of stream.
//
// Every child goes into one job object that ends all its processes when its last handle closes.
// The shell holds that handle until it ends, however it ends: a shell that is killed takes the
// backend and the package manager's commands with it.

#include <algorithm>
#include <mutex>
#include <vector>

#include "os/os_error.hpp"
#include "os/wide_text.hpp"
#include "process/command_line.hpp"
#include "process/creation_flags.hpp"
#include "process/spawn.hpp"
#include "process/spawn_observer.hpp"
#include "process/win32_impl.hpp"

namespace proc {
namespace {

// The shell's own handle for one standard stream of the child, until the child has started.
struct StreamSetup {
    UniqueHandle owned;                   // a pipe write end or the null device, closed after
    HANDLE child_end = nullptr;           // what the child gets (owned, a file, or ours)
    std::optional<ReadPipe> parent_pipe;  // the read end the Child keeps
};

std::expected<UniqueHandle, std::string> open_null_device(DWORD access) {
    HANDLE handle = CreateFileW(L"NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::unexpected(os::last_error_text());
    return UniqueHandle(handle);
}

std::expected<StreamSetup, std::string> prepare_output(Output& output, DWORD own_stream) {
    StreamSetup setup;
    if (std::holds_alternative<Inherit>(output)) {
        setup.child_end = GetStdHandle(own_stream);
    } else if (std::holds_alternative<Discard>(output)) {
        auto null = open_null_device(GENERIC_WRITE);
        if (!null)
            return std::unexpected(null.error());
        setup.owned = std::move(*null);
        setup.child_end = setup.owned.get();
    } else if (std::holds_alternative<Pipe>(output)) {
        HANDLE read_end = nullptr;
        HANDLE write_end = nullptr;
        if (!CreatePipe(&read_end, &write_end, nullptr, 0))
            return std::unexpected(os::last_error_text());
        setup.parent_pipe.emplace(std::make_unique<ReadPipe::Impl>(UniqueHandle(read_end)));
        setup.owned = UniqueHandle(write_end);
        setup.child_end = write_end;
    } else {
        setup.child_end = std::get<OutputFile>(output).impl().handle.get();
    }
    return setup;
}

bool usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Environment names compare without regard to case ("Path" is PATH).
bool same_name(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::wstring_view name_of(std::wstring_view entry) {
    // A leading "=" belongs to the name ("=C:=C:\\work", the drive's current folder).
    const auto at = entry.find(L'=', 1);
    return entry.substr(0, at);
}

// The shell's environment with PATH replaced, as a block sorted by name the way Windows keeps
// it: "NAME=value\0...\0\0".
std::wstring environment_block(const std::string& path_value) {
    std::vector<std::wstring> entries;
    if (wchar_t* block = GetEnvironmentStringsW()) {
        for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen(entry) + 1) {
            std::wstring_view text(entry);
            if (!same_name(name_of(text), L"PATH"))
                entries.emplace_back(text);
        }
        FreeEnvironmentStringsW(block);
    }
    entries.push_back(L"PATH=" + os::widen(path_value));
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        auto x = name_of(a), y = name_of(b);
        return CompareStringOrdinal(x.data(), static_cast<int>(x.size()), y.data(),
                                    static_cast<int>(y.size()), TRUE) == CSTR_LESS_THAN;
    });
    std::wstring all;
    for (const auto& entry : entries) {
        all += entry;
        all.push_back(L'\0');
    }
    all.push_back(L'\0');
    return all;
}

class AttributeList {
  public:
    explicit AttributeList(std::vector<HANDLE>& handles) {
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        storage_.resize(size);
        list_ = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
        ok_ = InitializeProcThreadAttributeList(list_, 1, 0, &size) &&
              UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles.data(),
                                        handles.size() * sizeof(HANDLE), nullptr, nullptr);
    }
    ~AttributeList() {
        if (list_)
            DeleteProcThreadAttributeList(list_);
    }
    AttributeList(const AttributeList&) = delete;
    AttributeList& operator=(const AttributeList&) = delete;
    bool ok() const { return ok_; }
    LPPROC_THREAD_ATTRIBUTE_LIST get() const { return list_; }

  private:
    std::vector<char> storage_;
    LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
    bool ok_ = false;
};

// Handles become inheritable only for the moment of one CreateProcessW, and only one spawn
// does that at a time.
std::mutex spawn_lock;

// The job of every child, made at the first spawn (under spawn_lock) and never closed: the
// system closes it when the process ends, and with it every child still running.
std::expected<HANDLE, std::string> children_job() {
    static HANDLE job = nullptr;
    if (job != nullptr)
        return job;
    HANDLE created = CreateJobObjectW(nullptr, nullptr);
    if (created == nullptr)
        return std::unexpected(os::last_error_text());
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(created, JobObjectExtendedLimitInformation, &limits,
                                 sizeof limits)) {
        const std::string error = os::last_error_text();
        CloseHandle(created);
        return std::unexpected(error);
    }
    job = created;
    return job;
}

std::function<void(const CreateProcessCall&)>& observer() {
    static std::function<void(const CreateProcessCall&)> installed;
    return installed;
}

}  // namespace

void set_create_process_observer(std::function<void(const CreateProcessCall&)> observer_fn) {
    std::lock_guard lock(spawn_lock);
    observer() = std::move(observer_fn);
}

std::expected<Child, std::string> spawn(Command command) {
    UniqueHandle null_input;
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (command.stdin_mode == Input::null) {
        auto null = open_null_device(GENERIC_READ);
        if (!null)
            return std::unexpected(null.error());
        null_input = std::move(*null);
        input = null_input.get();
    }
    auto out = prepare_output(command.stdout_mode, STD_OUTPUT_HANDLE);
    if (!out)
        return std::unexpected(out.error());
    auto err = prepare_output(command.stderr_mode, STD_ERROR_HANDLE);
    if (!err)
        return std::unexpected(err.error());

    std::wstring program = command.program.wstring();
    std::wstring line = os::widen(windows_command_line(os::narrow_lossy(program), command.args));
    std::optional<std::wstring> environment;
    if (command.path_env)
        environment = environment_block(*command.path_env);

    std::lock_guard lock(spawn_lock);
    auto job = children_job();
    if (!job)
        return std::unexpected(job.error());
    // Inheritable copies of the three handles; the same handle given twice (one file for both
    // streams, say) is still copied twice, so the list never names a handle twice.
    HANDLE self = GetCurrentProcess();
    std::vector<UniqueHandle> copies;
    HANDLE stdio[3] = {input, out->child_end, err->child_end};
    for (HANDLE& handle : stdio) {
        if (!usable(handle)) {
            handle = nullptr;  // a program without console: that stream stays closed
            continue;
        }
        HANDLE copy = nullptr;
        if (!DuplicateHandle(self, handle, self, &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
            return std::unexpected(os::last_error_text());
        copies.emplace_back(copy);
        handle = copy;
    }
    std::vector<HANDLE> inherited;
    for (const auto& copy : copies)
        inherited.push_back(copy.get());

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = stdio[0];
    startup.StartupInfo.hStdOutput = stdio[1];
    startup.StartupInfo.hStdError = stdio[2];
    std::optional<AttributeList> attributes;
    DWORD flags = child_creation_flags();
    if (!inherited.empty()) {
        attributes.emplace(inherited);
        if (!attributes->ok())
            return std::unexpected(os::last_error_text());
        startup.lpAttributeList = attributes->get();
        flags |= EXTENDED_STARTUPINFO_PRESENT;
    }

    // Suspended until it is in the job, so that nothing it starts can escape the job.
    flags |= CREATE_SUSPENDED;
    // The program is named explicitly: no search along PATH, no ".exe" added, no command
    // interpreter. No working folder: the child starts in ours.
    const wchar_t* working_folder = nullptr;
    if (observer()) {
        observer()({.program = program,
                    .command_line = line,
                    .creation_flags = flags,
                    .environment_given = environment.has_value(),
                    .working_folder_given = working_folder != nullptr});
    }
    PROCESS_INFORMATION info{};
    const BOOL started = CreateProcessW(
        program.c_str(), line.data(), nullptr, nullptr, inherited.empty() ? FALSE : TRUE, flags,
        environment ? environment->data() : nullptr, working_folder, &startup.StartupInfo, &info);
    if (!started)
        return std::unexpected(os::last_error_text());
    UniqueHandle process(info.hProcess);
    UniqueHandle thread(info.hThread);
    if (!AssignProcessToJobObject(*job, process.get()) || ResumeThread(thread.get()) == DWORD(-1)) {
        const std::string error = os::last_error_text();
        TerminateProcess(process.get(), 1);
        return std::unexpected(error);
    }

    auto impl = std::make_unique<Child::Impl>();
    impl->process = std::move(process);
    impl->thread = std::move(thread);
    impl->stdout_pipe = std::move(out->parent_pipe);
    impl->stderr_pipe = std::move(err->parent_pipe);
    // The inheritable copies, the write ends and the files in `command` close here, so the
    // child holds the only writers and its pipes reach their end when it exits.
    return Child(std::move(impl));
}

}  // namespace proc
