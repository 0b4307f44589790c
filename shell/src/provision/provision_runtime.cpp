/*
 * Brings the runtime under the data root up to the app's version. If version.txt matches and the
 * venv's python exists, that python is answered at once. Otherwise version.txt is removed, the
 * step table runs row by row, and the version is written last. Errors from prepare, venv and base
 * rows end provisioning; shipped wheels and AI packages report failures and go on. Runtime carries
 * every path the rows need, computed once.
 */
#include "provision/provision_runtime.hpp"

#include "os/os_error.hpp"
#include "provision/ai_packages.hpp"
#include "provision/copy_tree.hpp"
#include "provision/platform_files.hpp"
#include "provision/platform_names.hpp"
#include "provision/provision_steps.hpp"
#include "provision/shipped_wheels.hpp"
#include "provision/version_file.hpp"
#include "runner/run_step.hpp"
#include "status/data_root.hpp"
#include "status/set_status.hpp"

namespace provision {

namespace {

// "Exists" as the runtime checks it: its attributes can be read, links followed.
bool attributes_readable(const fs::path& path) {
    std::error_code ec;
    auto status = fs::status(path, ec);
    // fs::status follows links, so a dangling link counts as missing, and so does any error such
    // as a denied permission.
    return !ec && status.type() != fs::file_type::not_found;
}

// The places one provisioning works with.
struct Runtime {
    fs::path resources, root, venv, python, uv, source;
    // requirement stays empty here; install_ai_packages fills it in per package.
    CommandValues commands() const {
        return {.uv = uv, .python = python, .venv = venv, .source = source};
    }
};

std::expected<void, std::string> prepare(const fw::AppHandle& app, const StepRow& row,
                                         const Runtime& runtime) {
    status::set_progress(app, row.stage, "Programmdateien kopieren", row.progress);
    std::error_code ec;
    // Creates root/bin (uv's folder) before the copy writes its temporary there.
    fs::create_directories(runtime.uv.parent_path(), ec);
    if (ec)
        return std::unexpected(os::error_text(ec));
    // Never written into: the previous start's command may still be running from it.
    if (auto copied =
            put_copy_in_place(resource_uv(runtime.resources), runtime.uv, kUvNeedsExecutableBit);
        !copied)
        return std::unexpected("uv kopieren: " + copied.error());
    // The old source is removed so files dropped from the shipped backend do not linger in the new
    // copy.
    fs::remove_all(runtime.source,
                   ec);  // a missing or half-deletable old copy is no reason to stop
    if (auto copied = copy_tree(runtime.resources / "backend", runtime.source); !copied)
        return std::unexpected("Kopieren: " + copied.error());
    return {};
}

void install_ai_packages(const fw::AppHandle& app, const StepRow& row, const Runtime& runtime) {
    auto packages = platform_ai_packages(AI_PACKAGES);
    const std::size_t n = packages.size();
    // k runs from 1 so stage and progress see 1..n; the table's 11 entries leave 9 after the macOS
    // filter, so k runs 1 to 9.
    for (std::size_t k = 1; k <= n; ++k) {
        const float progress = ai_package_progress(k, n);
        const std::string stage = ai_package_stage(k, n);
        CommandValues values = runtime.commands();
        values.requirement = packages[k - 1];
        auto installed = runner::run_step(app, stage, progress, step_command(row, values));
        // A failed package is reported under its own stage and skipped; the loop goes on and
        // provisioning does not fail.
        if (!installed) {
            status::set_progress(app, stage, "übersprungen: " + installed.error(), progress);
        }
    }
}

// One row of the table; an error text ends provisioning.
std::expected<void, std::string> run_row(const fw::AppHandle& app, const StepRow& row,
                                         const Runtime& runtime) {
    switch (row.step) {
        case Step::prepare:
            return prepare(app, row, runtime);
        case Step::venv:
            // When the venv's python already exists the venv row does nothing, so a version change
            // reuses the existing environment.
            if (attributes_readable(runtime.python))
                return {};  // the existing environment is used
            return runner::run_step(app, row.stage, row.progress,
                                    step_command(row, runtime.commands()));
        case Step::base:
            return runner::run_step(app, row.stage, row.progress,
                                    step_command(row, runtime.commands()));
        case Step::shipped_wheel:
            install_shipped_wheels(app, runtime.uv, runtime.python, runtime.resources / "wheels");
            return {};
        case Step::ai_package:
            install_ai_packages(app, row, runtime);
            return {};
    }
    // Reached only for a Step value none of the cases names; it counts as success.
    return {};
}

}  // namespace

std::expected<fs::path, std::string> provision_runtime(const fw::AppHandle& app) {
    auto resources = app.resource_dir();
    if (!resources)
        return std::unexpected(resources.error());

    Runtime runtime;
    runtime.resources = *resources;
    runtime.root = status::data_root() / "runtime";
    runtime.venv = runtime.root / "venv";
    runtime.python = venv_python(runtime.venv);
    runtime.uv = runtime_uv(runtime.root);
    runtime.source = runtime.root / "src";
    const std::string version = app.version();

    // Both checks are needed: a matching version whose venv python has gone still reprovisions.
    if (read_provisioned_version(runtime.root / "version.txt") == version &&
        attributes_readable(runtime.python)) {
        return runtime.python;
    }

    // From here on the runtime changes. Until "version.txt" is written again at the very end, a
    // provisioning that fails or is cut off must not leave the runtime looking provisioned.
    if (auto removed = remove_file(runtime.root / "version.txt"); !removed)
        return std::unexpected(removed.error());

    std::error_code ec;
    fs::create_directories(runtime.root, ec);
    if (ec)
        return std::unexpected(os::error_text(ec));

    // Rows run in table order; the first error ends provisioning with version.txt still absent.
    for (const StepRow& row : kProvisionSteps) {
        if (auto done = run_row(app, row, runtime); !done)
            return std::unexpected(done.error());
    }

    // Written only after every row, so the fast path above is taken only after a complete run.
    if (auto written = write_provisioned_version(runtime.root / "version.txt", version); !written) {
        return std::unexpected(written.error());
    }
    return runtime.python;
}

}  // namespace provision
