#pragma once
// A temporary data root (APPDATA set to a scratch folder) and a temporary installation tree
//   install/bin/fotivela
//   install/share/fotivela/{bin/uv (the fake package manager), backend/, wheels/}
// (on Windows the resources lie beside the program: install/fotivela.exe, install/bin/uv, ...)
// with the fake programs scripted through a script file and recording every run; the
// application double answers that installation's resource folder and the version "1.4.0".

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "fakes/fake_programs.hpp"
#include "provision/platform_names.hpp"
#include "provision/resource_dir.hpp"
#include "state/app_state.hpp"
#include "test_support/fake_host.hpp"
#include "test_support/scoped_env.hpp"

namespace fakes {

struct Status {
    std::string stage, message;
    float progress = 0;
    bool done = false, error = false;
    std::string payload;  // the JSON text as emitted
};

class InstallFixture : public ::testing::Test {
  protected:
    InstallFixture() {
        env.set("APPDATA", (root() / "appdata").string());
        env.set("FOTIVELA_FAKE_PYTHON", fake_python().string());
        env.set("FOTIVELA_FAKE_RECORD", record_path().string());
        env.set("FOTIVELA_FAKE_SCRIPT", script_path().string());
        env.unset("FOTIVELA_FAKE_HTTP");
        env.unset("FOTIVELA_DEMO_BACKEND");
        write_file(program_dir() / "fotivela", "the shell");
        fs::create_directories(resources() / "bin");
        fs::copy_file(fake_uv(), provision::resource_uv(resources()));
        write_file(resources() / "backend" / "pyproject.toml", "[project]\nname = \"fotivela\"\n");
        write_file(resources() / "backend" / "fotivela" / "cli.py", "print('serve')\n");
        fs::create_directories(resources() / "wheels");
        fresh_app();
    }

    // A new application double (no events, fresh AppState) over the same installation.
    void fresh_app() {
        app = test_support::FakeApp{};
        app.host->set_resource_dir(provision::find_resource_dir(program_dir()));
        app.states->manage<AppState>();
    }

    fs::path root() const { return temp.path(); }
    fs::path install() const { return root() / "install"; }
#ifdef _WIN32
    fs::path program_dir() const {
        return install();
    }
    fs::path resources() const {
        return install();
    }
#else
    fs::path program_dir() const {
        return install() / "bin";
    }
    fs::path resources() const {
        return install() / "share" / "fotivela";
    }
#endif
    fs::path data() const {
        return root() / "appdata" / "Fotivela";
    }
    fs::path runtime() const {
        return data() / "runtime";
    }
    fs::path venv() const {
        return runtime() / "venv";
    }
    fs::path python() const {
        return provision::venv_python(venv());
    }
    fs::path uv() const {
        return provision::runtime_uv(runtime());
    }
    fs::path record_path() const {
        return root() / "argv.txt";
    }
    fs::path script_path() const {
        return root() / "script.txt";
    }
    fs::path backend_log() const {
        return data() / "logs" / "backend.log";
    }
    fs::path setup_log() const {
        return data() / "logs" / "setup.log";
    }

    void script(const std::string& text) {
        write_file(script_path(), text);
    }

    // A runtime provisioned for `version`, with its interpreter.
    void provisioned(const std::string& version) {
        write_file(runtime() / "version.txt", version);
        fs::create_directories(python().parent_path());
        fs::remove(python());  // no overwrite_existing: libstdc++ on Windows refuses it
        fs::copy_file(fake_python(), python());
    }

    std::vector<Status> statuses() const {
        std::vector<Status> all;
        for (const auto& event : app.host->events()) {
            if (event.event != "setup")
                continue;
            auto json = nlohmann::json::parse(event.payload);
            all.push_back({json["stage"], json["message"], json["progress"].get<float>(),
                           json["done"], json["error"], event.payload});
        }
        return all;
    }

    // "stage | message" of every status, for comparing sequences.
    std::vector<std::string> status_texts() const {
        std::vector<std::string> texts;
        for (const auto& s : statuses())
            texts.push_back(s.stage + " | " + s.message);
        return texts;
    }

    // The argument vectors of every run of a fake program, argv[0] first.
    std::vector<std::vector<std::string>> invocations() const {
        std::vector<std::vector<std::string>> all;
        for (const auto& line : split_lines(read_file(record_path()))) {
            std::vector<std::string> argv;
            std::size_t start = 0;
            for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos;
                 start = tab + 1)
                argv.push_back(line.substr(start, tab - start));
            argv.push_back(line.substr(start));
            all.push_back(argv);
        }
        return all;
    }

    // Waits (with a generous deadline) until `done` holds.
    template <class Condition>
    static bool eventually(Condition done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    test_support::TempDir temp;
    test_support::ScopedEnv env;
    test_support::FakeApp app;
};

}  // namespace fakes
