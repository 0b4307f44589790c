// The child-process layer's Windows side under real children: the system's texts, exit codes
// with bit 31, the creation flags, termination and the sharing of the backend's log.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "child_runs.hpp"
#include "os/os_error.hpp"
#include "process/creation_flags.hpp"
#include "process/environment.hpp"
#include "process/exit_status.hpp"
#include "process/spawn_observer.hpp"

namespace {

using namespace process_test;

// Waits (with a generous deadline) until `path` holds `text`.
std::string wait_for_text(const fs::path& path, const std::string& text) {
    // The deadline only bounds the polling: if the text never comes, the loop gives up after
    // thirty seconds and returns whatever the file held, so the caller's assertion fails with that
    // content in view instead of hanging.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string content;
    while ((content = fakes::read_file(path)).find(text) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return content;
}

// Takes the log by value, so callers move their OutputFile in; the backend writes to it on
// standard output, and its standard error is discarded.
proc::Command serving_backend(proc::OutputFile log) {
    return {.program = fakes::fake_python(),
            .args = {"-m", "fotivela.cli", "serve", "--port", "8765"},
            .stdout_mode = std::move(log),
            .stderr_mode = proc::Discard{}};
}

TEST(SpawnWin32, MissingProgramGivesTheSystemsMessageWithItsNumber) {
    ScratchDir dir;
    auto child = proc::spawn({.program = dir / "no-such-program.exe"});
    ASSERT_FALSE(child);
    EXPECT_EQ(child.error(), os::error_text(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(child.error().ends_with(" (os error 2)")) << child.error();
    // More than five characters beyond the suffix show that a real message comes before the
    // number.
    EXPECT_GT(child.error().size(), std::string(" (os error 2)").size() + 5)
        << "the system's own message comes first";
    // The whole text stays on one line, with no line feed anywhere in it.
    EXPECT_EQ(child.error().find('\n'), std::string::npos);
}

TEST(SpawnWin32, ExitCodesWithBit31ReadInHexadecimal) {
    ScratchDir dir;
    struct Case {
        const char* script_code;  // as the fake's main returns it (an int)
        std::uint32_t code;
        const char* text;
    } cases[] = {
        {"1", 1u, "exit code: 1"},
        {"-1073741819", 3221225477u, "exit code: 0xc0000005"},
        {"-1", 4294967295u, "exit code: 0xffffffff"},
    };
    for (const auto& c : cases) {
        // The script makes the fake end with the given int as its exit code.
        Ran ran = run_fake(dir, std::string("on *\nexit ") + c.script_code + "\n", {});
        // As a 32-bit value, -1073741819 has the bits 0xc0000005, which read unsigned is
        // 3221225477; once bit 31 is set, the text switches to hexadecimal.
        EXPECT_EQ(ran.status.code, c.code);
        EXPECT_EQ(proc::exit_status_text(ran.status), c.text);
    }
}

TEST(SpawnWin32, EveryChildIsCreatedWithoutAConsoleWindow) {
    ScratchDir dir;
    std::vector<proc::CreateProcessCall> calls;
    // While set, the observer records each CreateProcess call; it is cleared again before the
    // checks so that later tests are not recorded.
    proc::set_create_process_observer([&](const auto& call) { calls.push_back(call); });
    run_fake(dir, "", {"step"});
    // Giving a PATH makes this second call pass an environment block of its own.
    run_fake(dir, "", {"pip"}, "C:\\bin");
    auto log = proc::OutputFile::create_truncated(dir / "log.txt");
    ASSERT_TRUE(log);
    auto backend = proc::spawn(serving_backend(std::move(*log)));
    ASSERT_TRUE(backend) << backend.error();
    (void)backend->terminate();
    proc::set_create_process_observer({});

    // Three calls: two fake runs and the backend.
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& call : calls) {
        // Both the layer's constant and the system's CREATE_NO_WINDOW are checked, so the constant
        // must carry the system's bit.
        EXPECT_EQ(call.creation_flags & proc::kCreateNoWindow, proc::kCreateNoWindow);
        EXPECT_EQ(call.creation_flags & CREATE_NO_WINDOW, static_cast<DWORD>(CREATE_NO_WINDOW));
        EXPECT_FALSE(call.working_folder_given);
    }
    EXPECT_FALSE(calls[0].environment_given) << "no PATH given: the environment is inherited";
    EXPECT_TRUE(calls[1].environment_given);
    // The command line ends with a closing quotation mark, a blank and the bare argument, which
    // needs no quoting.
    EXPECT_TRUE(calls[0].command_line.ends_with(L"\" step"));
}

TEST(SpawnWin32, PathIsReplacedWhateverItsCaseInTheEnvironment) {
    ScratchDir dir;
    ScopedEnv path("PATH", "C:\\windows\\system32");
    // The script prints PATH under two spellings and one other variable: both spellings must show
    // the replaced value, and the other variable must be kept.
    Ran ran = run_fake(dir, "on *\nenv PATH\nenv Path\nenv FOTIVELA_FAKE_SCRIPT\n", {},
                       "C:\\only;D:\\here");
    EXPECT_EQ(ran.out, "PATH=C:\\only;D:\\here\nPath=C:\\only;D:\\here\nFOTIVELA_FAKE_SCRIPT=" +
                           (dir / "script.txt").string() + "\n")
        << "one PATH entry, the rest of the environment kept";
}

TEST(SpawnWin32, EnvironmentValuesCountOnlyWhenValidUtf16) {
    // 0xD800 is a high surrogate with no low surrogate after it, so the value is not valid UTF-16.
    const wchar_t lone_surrogate[] = {L'C', L':', L'\\', 0xD800, L'x', 0};
    {
        ScopedEnv path("PATH", std::nullopt);
        EXPECT_EQ(proc::path_for_child(), "");
        SetEnvironmentVariableW(L"PATH", lone_surrogate);
        EXPECT_EQ(proc::path_for_child(), "") << "not valid UTF-16";
        // unicode_env gives no value at all here, while path_for_child falls back to an empty
        // string.
        EXPECT_FALSE(proc::unicode_env("PATH"));
    }
    ScopedEnv empty("FOTIVELA_TEST_EMPTY", "");
    EXPECT_EQ(proc::unicode_env("FOTIVELA_TEST_EMPTY"), "") << "set and empty counts as set";
    ScopedEnv umlauts("FOTIVELA_TEST_UMLAUTS", "C:\\Benutzer\\Jürg");
    EXPECT_EQ(proc::unicode_env("FOTIVELA_TEST_UMLAUTS"), "C:\\Benutzer\\Jürg");
    // An unset variable gives no value, unlike the set but empty one above, which gives an empty
    // string.
    ScopedEnv unset("FOTIVELA_TEST_UNSET", std::nullopt);
    EXPECT_FALSE(proc::unicode_env("FOTIVELA_TEST_UNSET"));
}

TEST(ChildWin32, TerminateEndsTheProcessWithExitCodeOneWithoutWaiting) {
    ScratchDir dir;
    auto child = proc::spawn({.program = fakes::fake_python(),
                              .args = {"-m", "fotivela.cli", "serve", "--port", "1"},
                              .stdout_mode = proc::Pipe{},
                              .stderr_mode = proc::Discard{}});
    ASSERT_TRUE(child) << child.error();
    auto out = child->take_stdout();
    std::array<std::byte, 64> buffer;
    ASSERT_TRUE(out->read(buffer));  // it runs: its first log line has arrived
    // terminate does not wait; wait then reports exit code 1, the code this termination ends the
    // process with.
    ASSERT_TRUE(child->terminate());
    auto status = child->wait();
    ASSERT_TRUE(status) << status.error();
    EXPECT_EQ(status->code, 1u);
    EXPECT_EQ(proc::exit_status_text(*status), "exit code: 1");
    EXPECT_FALSE(proc::exited_successfully(*status));
    // The drained output must lack the line 'Backend läuft 1000', which would appear only if the
    // backend had kept running that long.
    EXPECT_EQ(drain(*out).find("Backend läuft 1000"), std::string::npos);
}

TEST(ChildWin32, DestroyingTheHandleLeavesTheProcessRunning) {
    ScratchDir dir;
    auto log = proc::OutputFile::create_truncated(dir / "log.txt");
    ASSERT_TRUE(log);
    {
        // The Child goes out of scope at the end of the block, so its handles are closed before
        // the checks below.
        auto child = proc::spawn(serving_backend(std::move(*log)));
        ASSERT_TRUE(child) << child.error();
    }
    // The pid appears as '(pid N)' on the first line; waiting for ')\n' makes sure the number is
    // complete before it is parsed.
    std::string text = wait_for_text(dir / "log.txt", ")\n");
    auto at = text.find("(pid ");
    ASSERT_NE(at, std::string::npos) << text;
    // at + 5 skips the five characters of '(pid ', so stoul reads the digits and stops at ')'.
    DWORD pid = static_cast<DWORD>(std::stoul(text.substr(at + 5)));
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
    ASSERT_NE(process, nullptr);
    // A zero timeout only polls: WAIT_TIMEOUT means the process has not ended.
    EXPECT_EQ(WaitForSingleObject(process, 0), static_cast<DWORD>(WAIT_TIMEOUT))
        << "still running after its handles were closed";
    // Ends the backend left running, so it does not outlive the test.
    TerminateProcess(process, 1);
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
}

// The backend's log: another program can read it, and even rename or delete it, while the
// backend writes it; both streams share one open file.
TEST(OutputFileWin32, BackendLogIsReadableByOthersWhileTheBackendWritesIt) {
    ScratchDir dir;
    const fs::path path = dir / "backend.log";
    fakes::write_file(path, "the previous run's log, to be emptied\n");
    // A program that holds the old log open with every access admits only openers that share
    // reading, writing and deleting.
    HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    auto log = proc::OutputFile::create_truncated(path);
    // The holder is closed only after create_truncated returns, so the truncating open must have
    // succeeded while the file was held.
    CloseHandle(holder);
    ASSERT_TRUE(log) << log.error();
    auto second = log->duplicate();
    ASSERT_TRUE(second) << second.error();
    auto backend = proc::spawn({.program = fakes::fake_python(),
                                .args = {"-m", "fotivela.cli", "serve", "--port", "8765"},
                                .stdout_mode = std::move(*log),
                                .stderr_mode = std::move(*second)});
    ASSERT_TRUE(backend) << backend.error();

    // Once this line appears, the checks below expect the start line and the stderr line to be in
    // the file too.
    std::string text = wait_for_text(path, "Backend läuft 1\n");
    EXPECT_TRUE(text.starts_with("Backend gestartet auf Port 8765")) << text;
    EXPECT_NE(text.find("Backend schreibt auch auf stderr\n"), std::string::npos);
    // The previous run's content must be gone, emptied by create_truncated.
    EXPECT_EQ(text.find("previous run"), std::string::npos);

    // A reader that lets others write, as log viewers do, opens it while the backend runs.
    HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE) << os::last_error_text();
    if (reader != INVALID_HANDLE_VALUE)
        CloseHandle(reader);
    std::error_code ec;
    // The rename can succeed only if every open handle on the file, the backend's included, shares
    // deletion.
    fs::rename(path, dir / "backend.old.log", ec);
    EXPECT_FALSE(ec) << "renaming while open: " << ec.message();

    // Ends the backend and reaps it, so no child is left running after the test.
    ASSERT_TRUE(backend->terminate());
    ASSERT_TRUE(backend->wait());
}

}  // namespace
