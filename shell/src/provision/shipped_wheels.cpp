/*
 * Lists the wheel files of the resource folder's "wheels" folder and installs each one through
 * run_step, with the wheel step's stage and progress. A failed install becomes a status, and the
 * loop goes on to the next wheel. The wheel named "rawpy" is installed without its dependencies.
 * It is then loaded in a separate child process, and when that fails, or its install failed, the
 * package manager installs the standard version over it.
 */
#include "provision/shipped_wheels.hpp"

#include "process/spawn.hpp"
#include "provision/provision_steps.hpp"
#include "runner/run_step.hpp"
#include "status/set_status.hpp"
#include "text/utf8.hpp"

namespace provision {

namespace fs = std::filesystem;

namespace {

// Whether the RAW reader loads in the runtime: started, ended with code 0. Its output is of
// no interest and goes nowhere.
bool raw_reader_loads(const CommandValues& values) {
    // The check has no stage and no status. Standard input is null, and both outputs are thrown
    // away, so nothing waits on a pipe.
    proc::Command check = step_command(kRawReaderCheck, values);
    check.stdin_mode = proc::Input::null;
    check.stdout_mode = proc::Discard{};
    check.stderr_mode = proc::Discard{};
    check.path_env = proc::path_for_child();
    auto child = proc::spawn(std::move(check));
    if (!child)
        return false;
    auto status = child->wait();
    // Ending by a signal, or with any code other than 0, counts as "does not load". So does a
    // failed wait.
    return status && !status->signal && status->code == 0;
}

}  // namespace

std::vector<ShippedWheel> shipped_wheels(const fs::path& folder,
                                         const std::vector<ListedName>& listing) {
    std::vector<ShippedWheel> wheels;
    for (const ListedName& entry : listing) {
        // extension() includes the dot and is compared case-sensitively, so "x.WHL" is passed
        // over.
        if (!entry || entry->extension() != ".whl")
            continue;  // unreadable entries are passed over, as are other files
        std::string stem = entry->stem().string();
        // An undecodable stem becomes empty, which also leaves `name` empty, so such a wheel is
        // never taken for the RAW reader.
        if (!text::is_valid_utf8(stem))
            stem.clear();
        // "rawpy-0.19.0-cp312-…" gives "rawpy". A stem without "-" is used whole, because find
        // returns npos and substr then takes everything.
        std::string name = stem.substr(0, stem.find('-'));
        wheels.push_back({folder / *entry, std::move(stem), std::move(name)});
    }
    return wheels;
}

void install_shipped_wheels(const fw::AppHandle& app, const fs::path& uv, const fs::path& python,
                            const fs::path& wheels) {
    // A folder that is missing or cannot be listed installs nothing and reports nothing.
    auto listing = list_names(wheels);
    if (!listing)
        return;
    const StepRow& install = step_row(Step::shipped_wheel);
    const StepRow& fallback = kRawReaderFallback;
    for (const ShippedWheel& wheel : shipped_wheels(wheels, *listing)) {
        const CommandValues values = {
            .uv = uv, .python = python, .wheel = wheel.path, .raw_reader = wheel.name == "rawpy"};
        auto installed =
            runner::run_step(app, install.stage, install.progress, step_command(install, values));
        // The failure is shown prefixed with the wheel's stem. The RAW reader's check below still
        // runs.
        if (!installed) {
            status::set_progress(app, install.stage, wheel.stem + ": " + installed.error(),
                                 install.progress);
        }
        if (!values.raw_reader)
            continue;
        // The load check runs only after a successful install.
        if (installed && raw_reader_loads(values))
            continue;
        // The fallback's own failure is not checked further; it only shows as run_step's statuses.
        status::set_progress(app, fallback.stage,
                             "mitgelieferte Version lässt sich nicht laden, nehme Standardversion",
                             fallback.progress);
        (void)runner::run_step(app, fallback.stage, fallback.progress,
                               step_command(fallback, values));
    }
}

}  // namespace provision
