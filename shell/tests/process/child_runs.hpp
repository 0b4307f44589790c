#pragma once
// Running the fake package manager as a child with both streams piped, for the process tests.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_programs.hpp"
#include "process/spawn.hpp"
#include "test_support/scoped_env.hpp"

namespace process_test {

namespace fs = std::filesystem;

// A scratch folder with `dir / "name"` paths.
struct ScratchDir {
    test_support::TempDir temp;
    fs::path operator/(const fs::path& sub) const { return fs::path(temp.path()) / sub; }
};

// One variable set (or removed) for the scope.
struct ScopedEnv {
    test_support::ScopedEnv env;
    ScopedEnv(const std::string& name, std::optional<std::string> value) {
        if (value) {
            env.set(name, *value);
        } else {
            env.unset(name);
        }
    }
};

inline std::string drain(proc::ReadPipe& pipe) {
    std::string all;
    std::array<std::byte, 8192> buffer;
    while (auto n = pipe.read(buffer)) {
        if (*n == 0)
            break;
        all.append(reinterpret_cast<const char*>(buffer.data()), *n);
    }
    return all;
}

struct Ran {
    std::string out, err;
    proc::Child::ExitStatus status;
};

// Runs the fake package manager with `script` and `args`, both streams piped.
inline Ran run_fake(const ScratchDir& dir, const std::string& script, std::vector<std::string> args,
                    std::optional<std::string> path_env = std::nullopt) {
    fakes::write_file(dir / "script.txt", script);
    ScopedEnv script_env("FOTIVELA_FAKE_SCRIPT", (dir / "script.txt").string());
    auto child = proc::spawn({.program = fakes::fake_uv(),
                              .args = std::move(args),
                              .stdout_mode = proc::Pipe{},
                              .stderr_mode = proc::Pipe{},
                              .path_env = std::move(path_env)});
    EXPECT_TRUE(child) << child.error();
    auto out = child->take_stdout();
    auto err = child->take_stderr();
    EXPECT_TRUE(out && err);
    EXPECT_FALSE(child->take_stdout()) << "a pipe can be taken once";
    Ran ran;
    ran.err = drain(*err);  // small outputs: reading one after the other cannot stall
    ran.out = drain(*out);
    auto status = child->wait();
    EXPECT_TRUE(status) << status.error();
    ran.status = *status;
    return ran;
}

}  // namespace process_test
