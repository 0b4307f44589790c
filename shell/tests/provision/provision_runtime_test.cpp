// provision_runtime against a temporary installation and data root, with the fake package
// manager and interpreter as the real child processes.

#include "provision/provision_runtime.hpp"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include "os/os_error.hpp"
#endif

#include "fakes/first_start.hpp"
#include "fakes/install_fixture.hpp"
#include "process/spawn.hpp"
#include "provision/ai_packages.hpp"
#include "provision/provision_steps.hpp"
#include "state/setup_status.hpp"
#include "text/json_text.hpp"

namespace {

using fakes::read_file;
using fakes::write_file;
using Argv = std::vector<std::string>;
namespace fs = std::filesystem;

// Wraps provision_runtime with the fixture's app, and rebuilds expected commands from the step
// table itself, so the tests compare against the table's own rows instead of copied literals.
class Provision : public fakes::InstallFixture {
  protected:
    // On success the answer is the interpreter's path, which the tests compare with python().
    std::expected<fs::path, std::string> provision() {
        return provision::provision_runtime(app.handle);
    }

    // The paths of this runtime for the table's commands.
    provision::CommandValues command_values() const {
        // Only the runtime's paths are filled in; wheel and requirement keep their defaults unless
        // a caller sets them.
        return {.uv = uv(), .python = python(), .venv = venv(), .source = runtime() / "src"};
    }
    // Puts the program first and its arguments after it, the same shape in which invocations()
    // records each run of the fakes.
    static Argv argv_of(const proc::Command& command) {
        Argv argv = {command.program.string()};
        argv.insert(argv.end(), command.args.begin(), command.args.end());
        return argv;
    }
    // The AI packages' commands as the table gives them, in their order.
    std::vector<Argv> ai_installs() const {
        std::vector<Argv> all;
        for (std::string_view requirement :
             provision::platform_ai_packages(provision::AI_PACKAGES)) {
            // The values are copied fresh on each pass, so each command carries only its own
            // requirement.
            provision::CommandValues values = command_values();
            values.requirement = requirement;
            all.push_back(argv_of(
                provision::step_command(provision::step_row(provision::Step::ai_package), values)));
        }
        return all;
    }
    std::vector<std::string> stages() const {
        std::vector<std::string> all;
        for (const auto& s : statuses())
            all.push_back(s.stage);
        return all;
    }
    // The environment step is recognised by "venv" as the second argument, the same rule the
    // cut-off tests use.
    bool ran_venv() const {
        for (const auto& argv : invocations())
            if (argv.size() > 1 && argv[1] == "venv")
                return true;
        return false;
    }
};

// A first start runs the rows of the step table in their order, each with its stage, progress
// and command (no wheels shipped here: no wheel, check or fallback).
TEST_F(Provision, FirstStartRunsEveryStepInOrder) {
    // Every command prints one line, "läuft"; that line reappears as the message of each status,
    // and first_start is given the same text to build its expectations.
    script("on *\nout läuft\\n\n");
    auto result = provision();
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(*result, python());

    const fakes::FirstStart expected = fakes::first_start(command_values(), "läuft");
    EXPECT_EQ(invocations(), expected.commands);
    std::vector<std::string> texts;
    for (const fakes::ExpectedStatus& status : expected.statuses)
        texts.push_back(status.text);
    EXPECT_EQ(status_texts(), texts);
    auto all = statuses();
    ASSERT_EQ(all.size(), expected.statuses.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The trailing comma is part of the match, so that an expected 0.2 cannot match a payload
        // that holds 0.28.
        const std::string progress = "\"progress\":" + json_float(expected.statuses[i].progress);
        EXPECT_NE(all[i].payload.find(progress + ","), std::string::npos) << all[i].payload;
        EXPECT_FALSE(all[i].done || all[i].error);
    }

    EXPECT_EQ(read_file(runtime() / "version.txt"), "1.4.0");
    EXPECT_EQ(read_file(uv()), read_file(fakes::fake_uv()));
    // The copied package manager must be executable, or none of the later steps could run it.
    EXPECT_TRUE((fs::status(uv()).permissions() & fs::perms::owner_exec) != fs::perms::none);
    EXPECT_EQ(read_file(runtime() / "src" / "fotivela" / "cli.py"), "print('serve')\n");
}

// What the table holds, as the page and the package manager see it: the same stages,
// progresses and commands as always, in the same order.
TEST_F(Provision, StepTableHoldsTheKnownStepsInOrder) {
    // Short placeholder values keep the expected rows readable; they are never run, only rendered
    // into text.
    const provision::CommandValues values = {.uv = "U",
                                             .python = "P",
                                             .venv = "V",
                                             .source = "S",
                                             .wheel = "W.whl",
                                             .raw_reader = true,
                                             .requirement = "torch>=2.3"};
    // The walk's rows, and after the wheels' row what it runs after the RAW reader's wheel.
    std::vector<provision::StepRow> all;
    // The RAW reader's check and fallback rows are not in the walk's table, so they are inserted
    // straight after the wheel row, in the order in which they run.
    for (const provision::StepRow& row : provision::kProvisionSteps) {
        all.push_back(row);
        if (row.step == provision::Step::shipped_wheel) {
            all.push_back(provision::kRawReaderCheck);
            all.push_back(provision::kRawReaderFallback);
        }
    }
    std::vector<std::string> rows;
    for (const provision::StepRow& row : all) {
        std::string text = std::string(row.stage) + " | " + json_float(row.progress) + " |";
        // Rows without a program, such as "Vorbereiten", render as stage and progress only, with
        // nothing after the last "|".
        if (row.program != provision::Program::none) {
            const proc::Command command = provision::step_command(row, values);
            text += " " + command.program.string();
            for (const std::string& arg : command.args)
                text += " " + arg;
        }
        rows.push_back(text);
    }
    // The check row has an empty stage and progress 0.0, and the AI row keeps its "{}/{}"
    // placeholders and base progress of 0.3, which are filled in for each package only at run
    // time.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Vorbereiten | 0.02 |",
                        "Python einrichten | 0.08 | U venv --python 3.12 V",
                        "Grundpakete installieren | 0.2 | U pip install --python P S[scrape]",
                        "RAW-Leser (neueste Kameras) | 0.28 | U pip install --reinstall "
                        "--no-deps --python P W.whl",
                        " | 0.0 | P -c import rawpy, importlib; "
                        "importlib.import_module('rawpy._rawpy')",
                        "RAW-Leser (neueste Kameras) | 0.28 | U pip install --reinstall "
                        "--python P rawpy",
                        "KI-Pakete ({}/{}) | 0.3 | U pip install --python P torch>=2.3",
                    }));
}

// The version matches after surrounding whitespace is trimmed, including no-break and ideographic
// spaces, while invalid UTF-8, a leading "v" or an extra part all mean the runtime is provisioned
// again.
TEST_F(Provision, VersionFileDecidesWhetherToProvisionAgain) {
    struct Case {
        std::string content;
        bool provisioned;
    } cases[] = {
        {"1.4.0", true},
        {"1.4.0\n", true},
        {"1.4.0\r\n", true},
        {"  1.4.0\t ", true},
        {"\xC2\xA0"
         "1.4.0\xE3\x80\x80",
         true},
        {"1.4.1", false},
        {"", false},
        {"1.4.0.0", false},
        {"\xFF"
         "1.4.0",
         false},
        {"v1.4.0", false},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh app and an empty record, so statuses and invocations count
        // this case only.
        fresh_app();
        fs::remove(record_path());
        provisioned(c.content);
        auto result = provision();
        ASSERT_TRUE(result) << result.error();
        EXPECT_EQ(*result, python());
        // An up-to-date runtime posts no status and runs no command, and still answers the
        // interpreter's path.
        EXPECT_EQ(statuses().empty(), c.provisioned) << c.content;
        EXPECT_EQ(invocations().empty(), c.provisioned) << c.content;
        if (!c.provisioned) {
            EXPECT_EQ(read_file(runtime() / "version.txt"), "1.4.0");
        }
    }
}

// A runtime of another version that has an interpreter is updated in place: the environment step
// is skipped, yet the new version is still written.
TEST_F(Provision, OtherVersionWithInterpreterKeepsTheEnvironment) {
    provisioned("1.3.9");
    ASSERT_TRUE(provision());
    EXPECT_FALSE(ran_venv());
    auto all = stages();
    EXPECT_EQ(std::count(all.begin(), all.end(), "Python einrichten"), 0);
    EXPECT_EQ(all.front(), "Vorbereiten");
    EXPECT_EQ(read_file(runtime() / "version.txt"), "1.4.0");
}

TEST_F(Provision, SameVersionWithoutInterpreterCreatesTheEnvironment) {
    write_file(runtime() / "version.txt", "1.4.0");
    script("on venv\nout erstellt\\n\n");
    ASSERT_TRUE(provision());
    EXPECT_TRUE(ran_venv());
    EXPECT_TRUE(fs::exists(python()));
    // The second status belongs to the environment step and carries the line the venv command
    // printed.
    EXPECT_EQ(status_texts()[1], "Python einrichten | erstellt");
}

TEST_F(Provision, MissingResourceFolderFailsWithItsOwnText) {
    // The resource lookup's own error text is passed on unchanged, before any status is posted.
    app.host->set_resource_dir(std::unexpected(std::string("Programmressourcen nicht gefunden")));
    EXPECT_EQ(provision().error(), "Programmressourcen nicht gefunden");
    EXPECT_TRUE(statuses().empty());
}

// The earlier source is cleared before the copy, so a failed copy leaves an empty source folder
// and no version file.
TEST_F(Provision, MissingBackendFolderLeavesAnEmptySource) {
    fs::remove_all(resources() / "backend");
    write_file(runtime() / "src" / "old.py", "from an earlier start");
#ifdef _WIN32
    EXPECT_EQ(provision().error(), "Kopieren: " + os::error_text(ERROR_PATH_NOT_FOUND));
#else
    EXPECT_EQ(provision().error(), "Kopieren: No such file or directory (os error 2)");
#endif
    EXPECT_TRUE(fs::is_directory(runtime() / "src"));
    EXPECT_TRUE(fs::is_empty(runtime() / "src"));
    EXPECT_FALSE(fs::exists(runtime() / "version.txt"));
}

TEST_F(Provision, FailingBaseInstallEndsProvisioning) {
    // The fake writes "kaputt" to stderr; that line becomes the last status, and only the venv and
    // base commands ever run.
    script("on base\nerr kaputt\\n\nexit 1\n");
    EXPECT_EQ(provision().error(), "Grundpakete installieren fehlgeschlagen (exit code: 1)");
    EXPECT_EQ(status_texts().back(), "Grundpakete installieren | kaputt");
    EXPECT_FALSE(fs::exists(runtime() / "version.txt"));
    EXPECT_EQ(invocations().size(), 2u) << "nothing after the base install";
}

TEST_F(Provision, FailingVenvCommandEndsProvisioning) {
    script("on venv\nexit 3\n");
    EXPECT_EQ(provision().error(), "Python einrichten fehlgeschlagen (exit code: 3)");
}

// The third package fails: its status reads "übersprungen" at progress 0.44444445, that is 2 ×
// 0.65 = 1.3, ÷ 9 = 0.14444445, + 0.3; the last nine runs still match the table's nine commands,
// in order.
TEST_F(Provision, FailingAiPackageIsSkippedAndTheRestInstalled) {
    script("on pkg:open_clip_torch>=2.24\nexit 1\n");
    ASSERT_TRUE(provision());
    auto all = statuses();
    ASSERT_EQ(all.size(), 2u);  // the fakes print nothing else
    EXPECT_EQ(all[1].stage, "KI-Pakete (3/9)");
    EXPECT_EQ(all[1].message, "übersprungen: KI-Pakete (3/9) fehlgeschlagen (exit code: 1)");
    EXPECT_NE(all[1].payload.find("\"progress\":0.44444445,"), std::string::npos);
    auto runs = invocations();
    std::vector<Argv> ai(runs.end() - 9, runs.end());
    EXPECT_EQ(ai, ai_installs());
    EXPECT_EQ(read_file(runtime() / "version.txt"), "1.4.0");
}

TEST_F(Provision, VersionFileThatCannotBeRemovedFailsBeforeAnythingChanges) {
    // Removing the old version file comes first, so a folder in its place stops provisioning
    // before any status, copy or command.
    fs::create_directories(runtime() / "version.txt");  // a folder where the file belongs
#ifdef _WIN32
    EXPECT_EQ(provision().error(), os::error_text(ERROR_ACCESS_DENIED));
#else
    EXPECT_EQ(provision().error(), "Is a directory (os error 21)");
#endif
    EXPECT_TRUE(statuses().empty());
    EXPECT_FALSE(fs::exists(uv()));
    EXPECT_TRUE(invocations().empty());
}

TEST_F(Provision, PackageManagerStillRunningFromAnEarlierStartIsReplaced) {
    ASSERT_TRUE(provision());
    // The earlier start's command, left running when that start ended.
    const fs::path gate = root() / "gate";
    // The gate holds the earlier command running until the gate file appears.
    script("on other\ngate " + gate.string() + "\n");
    auto earlier = proc::spawn({.program = uv(),
                                .args = {"--version"},
                                .stdin_mode = proc::Input::null,
                                .stdout_mode = proc::Discard{},
                                .stderr_mode = proc::Discard{}});
    ASSERT_TRUE(earlier) << earlier.error();
    // The earlier command counts as running once the invocation record shows it.
    ASSERT_TRUE(eventually([&] {
        auto runs = invocations();
        return !runs.empty() && runs.back() == Argv{uv().string(), "--version"};
    })) << "it never started";

    // A new version brings a package manager of its own (any bytes after the program's end
    // still leave a program that runs).
    std::ofstream(provision::resource_uv(resources()), std::ios::binary | std::ios::app)
        << "another build";
    // An older version forces a new provisioning, which must replace the package manager while its
    // earlier copy is still running.
    write_file(runtime() / "version.txt", "1.3.9");
    auto again = provision();
    EXPECT_TRUE(again) << again.error();
    EXPECT_TRUE(read_file(uv()) == read_file(provision::resource_uv(resources())))
        << "the runtime's uv is the new one";
#ifndef _WIN32
    EXPECT_TRUE((fs::status(uv()).permissions() & fs::perms::owner_exec) != fs::perms::none);
#endif
    EXPECT_EQ(read_file(runtime() / "version.txt"), "1.4.0");

    // Writing the gate file releases the earlier command; an exit code of 0 shows it finished
    // normally.
    write_file(gate, "");
    auto ended = earlier->wait();
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->code, 0u) << "the earlier command ran on undisturbed";

    // Nothing is left beside it once it no longer runs (on Windows: after the next copy).
    write_file(runtime() / "version.txt", "1.3.9");
    ASSERT_TRUE(provision());
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(uv().parent_path()))
        names.push_back(entry.path().filename());
    // Once the earlier command has ended and one more provisioning has run, only the package
    // manager itself is left in its folder.
    EXPECT_EQ(names, std::vector<fs::path>{uv().filename()});
}

// A start ended while it copied the package manager (closed, killed) leaves its temporary copy;
// the next copy removes every such leftover first, and one that cannot be removed is no error.
TEST_F(Provision, LeftoversOfEarlierCopiesAreRemovedBeforeTheCopy) {
    const fs::path bin = uv().parent_path();
    const std::string name = uv().filename().string();
    // Leftovers are names that begin with the package manager's name followed by ".new-" or
    // ".old-"; as the kept names show, "uvx", ".newer" and a prefixed name are not treated as
    // leftovers.
    for (const std::string leftover : {".new-4711", ".new-12", ".old-4711-99887766"})
        write_file(bin / (name + leftover), std::string(1000, 'u'));
    const std::vector<std::string> others = {"uvx", name + ".newer", "keep" + name + ".new-1"};
    for (const std::string& other : others)
        write_file(bin / other, "not ours");
    // A folder bearing a leftover name cannot be removed as a file; it stays where it is, and
    // provisioning still succeeds.
    write_file(bin / (name + ".new-7") / "inside", "a folder that cannot be removed as a file");

    ASSERT_TRUE(provision());
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(bin))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = others;
    expected.push_back(name);
    expected.push_back(name + ".new-7");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

TEST_F(Provision, PackageManagerThatCannotBeCopiedFailsWithTheCopysError) {
    fs::remove(provision::resource_uv(resources()));
    app.host->set_resource_dir(resources());  // the lookup would no longer find the folder
#ifdef _WIN32
    EXPECT_EQ(provision().error(), "uv kopieren: " + os::error_text(ERROR_FILE_NOT_FOUND));
#else
    EXPECT_EQ(provision().error(), "uv kopieren: No such file or directory (os error 2)");
#endif
    // A failed copy must not leave a partial file behind: the bin folder stays empty.
    EXPECT_TRUE(fs::is_empty(uv().parent_path())) << "no half copy left";
}

TEST_F(Provision, UnwritableRuntimeFolderFails) {
    // A file where the data root belongs fails with the system's text alone, with no step name in
    // front of it.
    write_file(data(), "a file where the data root belongs");
    EXPECT_EQ(provision().error(), "Not a directory (os error 20)");
}

}  // namespace
