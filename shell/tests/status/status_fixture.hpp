/*
 * Members are built in declaration order, so the temporary folder exists before the constructor
 * points APPDATA at it. They are destroyed in reverse: the app goes first, then APPDATA is
 * restored, and the folder is removed last.
 */
#pragma once
// A fake application with AppState managed and the data root in a fresh temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "state/app_state.hpp"
#include "status/data_root.hpp"
#include "test_support/fake_host.hpp"
#include "test_support/scoped_env.hpp"

class StatusFixture : public ::testing::Test {
  protected:
    StatusFixture() {
        env.set("APPDATA", temp.path());
        app.states->manage<AppState>();
    }

    std::filesystem::path log_path() const { return status::data_root() / "logs" / "setup.log"; }

    std::string log_text() const {
        // Binary mode keeps line endings as written. A missing log reads as empty text.
        std::ifstream in(log_path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    SetupStatus stored() { return *app.handle.state<AppState>().current_status.lock(); }

    test_support::TempDir temp;
    test_support::ScopedEnv env;
    test_support::FakeApp app;
};
