// Every child that a first start creates on Windows (the package manager's commands, the RAW
// reader check, the backend) is created without a console window, with PATH passed explicitly
// and without a working folder of its own.

#include <gtest/gtest.h>
#include <windows.h>

#include <mutex>
#include <vector>

#include "children.hpp"
#include "fakes/install_fixture.hpp"
#include "process/spawn_observer.hpp"
#include "setup/setup_thread.hpp"
#include "setup/stop_backend.hpp"

namespace {

class ChildrenWin32 : public fakes::InstallFixture {
  protected:
    ~ChildrenWin32() override {
        proc::set_create_process_observer({});
        for (int pid : setup_test::running_children())
            setup_test::kill_child(pid);
    }
};

TEST_F(ChildrenWin32, EveryChildOfAFirstStartIsCreatedWithoutAConsoleWindow) {
    fakes::write_file(resources() / "wheels" / "rawpy-1.0-cp312-cp312-win_amd64.whl", "w");
    std::mutex mutex;
    std::vector<proc::CreateProcessCall> calls;
    proc::set_create_process_observer([&](const proc::CreateProcessCall& call) {
        std::lock_guard lock(mutex);
        calls.push_back(call);
    });
    setup::setup_thread_main(app.handle);
    ASSERT_EQ(statuses().back().stage, "bereit") << statuses().back().message;
    ASSERT_TRUE(eventually([&] { return invocations().size() == 14; }))
        << "venv, base, wheel, check, 9 AI packages, backend";
    setup::stop_backend_at_exit(app.handle);

    std::lock_guard lock(mutex);
    ASSERT_EQ(calls.size(), invocations().size());
    for (const auto& call : calls) {
        EXPECT_EQ(call.creation_flags & CREATE_NO_WINDOW, static_cast<DWORD>(CREATE_NO_WINDOW))
            << std::string(call.command_line.begin(), call.command_line.end());
        EXPECT_TRUE(call.environment_given) << "PATH is passed explicitly";
        EXPECT_FALSE(call.working_folder_given);
    }
    EXPECT_EQ(calls.back().program, python().wstring());
    EXPECT_TRUE(calls.back().command_line.ends_with(L" -m fotivela.cli serve --port 8765"));
}

}  // namespace
