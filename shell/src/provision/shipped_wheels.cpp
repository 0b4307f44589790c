#include "provision/shipped_wheels.hpp"

#include "process/spawn.hpp"
#include "provision/platform_names.hpp"
#include "provision/provision_runtime.hpp"
#include "runner/run_step.hpp"
#include "status/set_status.hpp"
#include "text/utf8.hpp"

namespace provision {

namespace {

constexpr std::string_view kRawStage = "RAW-Leser (neueste Kameras)";
constexpr float kRawProgress = 0.28f;

// Whether the RAW reader loads in the runtime: started, ended with code 0. Its output is of
// no interest and goes nowhere.
bool raw_reader_loads(const fs::path& python) {
    auto child = proc::spawn({
        .program = python,
        .args = {"-c", "import rawpy, importlib; importlib.import_module('rawpy._rawpy')"},
        .stdin_mode = proc::Input::null,
        .stdout_mode = proc::Discard{},
        .stderr_mode = proc::Discard{},
        .path_env = proc::path_for_child(),
    });
    if (!child)
        return false;
    auto status = child->wait();
    return status && !status->signal && status->code == 0;
}

}  // namespace

std::vector<ShippedWheel> shipped_wheels(const fs::path& folder,
                                         const std::vector<ListedName>& listing) {
    std::vector<ShippedWheel> wheels;
    for (const ListedName& entry : listing) {
        if (!entry || entry->extension() != ".whl")
            continue;  // unreadable entries are passed over, as are other files
        std::string stem = entry->stem().string();
        if (!text::is_valid_utf8(stem))
            stem.clear();
        std::string name = stem.substr(0, stem.find('-'));
        wheels.push_back({folder / *entry, std::move(stem), std::move(name)});
    }
    return wheels;
}

void install_shipped_wheels(const fw::AppHandle& app, const fs::path& uv, const fs::path& python,
                            const fs::path& wheels) {
    auto listing = list_names(wheels);
    if (!listing)
        return;
    for (const ShippedWheel& wheel : shipped_wheels(wheels, *listing)) {
        const bool raw_reader = wheel.name == "rawpy";

        std::vector<std::string> args = {"pip", "install", "--reinstall"};
        if (raw_reader)
            args.push_back("--no-deps");
        args.insert(args.end(), {"--python", path_argument(python), path_argument(wheel.path)});
        auto installed =
            runner::run_step(app, kRawStage, kRawProgress, {.program = uv, .args = args});
        if (!installed) {
            status::set_progress(app, kRawStage, wheel.stem + ": " + installed.error(),
                                 kRawProgress);
        }
        if (!raw_reader)
            continue;
        if (installed && raw_reader_loads(python))
            continue;
        status::set_progress(app, kRawStage,
                             "mitgelieferte Version lässt sich nicht laden, nehme Standardversion",
                             kRawProgress);
        (void)runner::run_step(app, kRawStage, kRawProgress,
                               {.program = uv,
                                .args = {"pip", "install", "--reinstall", "--python",
                                         path_argument(python), "rawpy"}});
    }
}

}  // namespace provision
