#include "provision/provision_runtime.hpp"

#include "os/os_error.hpp"
#include "provision/ai_packages.hpp"
#include "provision/copy_tree.hpp"
#include "provision/platform_files.hpp"
#include "provision/platform_names.hpp"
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
    return !ec && status.type() != fs::file_type::not_found;
}

std::expected<void, std::string> copy_uv(const fs::path& from, const fs::path& to) {
    // Never written into: the previous start's command may still be running from it.
    if (auto copied = put_copy_in_place(from, to, kUvNeedsExecutableBit); !copied)
        return std::unexpected("uv kopieren: " + copied.error());
    return {};
}

void install_ai_packages(const fw::AppHandle& app, const fs::path& uv, const fs::path& python) {
    auto packages = platform_ai_packages(AI_PACKAGES);
    const std::size_t n = packages.size();
    for (std::size_t k = 1; k <= n; ++k) {
        const float progress = ai_package_progress(k, n);
        const std::string stage = "KI-Pakete (" + std::to_string(k) + "/" + std::to_string(n) + ")";
        auto installed =
            runner::run_step(app, stage, progress,
                             {.program = uv,
                              .args = {"pip", "install", "--python", path_argument(python),
                                       std::string(packages[k - 1])}});
        if (!installed) {
            status::set_progress(app, stage, "übersprungen: " + installed.error(), progress);
        }
    }
}

}  // namespace

std::expected<fs::path, std::string> provision_runtime(const fw::AppHandle& app) {
    auto resources = app.resource_dir();
    if (!resources)
        return std::unexpected(resources.error());

    const fs::path runtime = status::data_root() / "runtime";
    const fs::path venv = runtime / "venv";
    const fs::path python = venv_python(venv);
    const std::string version = app.version();

    if (read_provisioned_version(runtime / "version.txt") == version &&
        attributes_readable(python)) {
        return python;
    }

    // From here on the runtime changes. Until "version.txt" is written again at the very end, a
    // provisioning that fails or is cut off must not leave the runtime looking provisioned.
    if (auto removed = remove_file(runtime / "version.txt"); !removed)
        return std::unexpected(removed.error());

    std::error_code ec;
    fs::create_directories(runtime, ec);
    if (ec)
        return std::unexpected(os::error_text(ec));

    status::set_progress(app, "Vorbereiten", "Programmdateien kopieren", 0.02f);

    const fs::path uv = runtime_uv(runtime);
    fs::create_directories(uv.parent_path(), ec);
    if (ec)
        return std::unexpected(os::error_text(ec));
    if (auto copied = copy_uv(resource_uv(*resources), uv); !copied) {
        return std::unexpected(copied.error());
    }

    const fs::path src = runtime / "src";
    fs::remove_all(src, ec);  // a missing or half-deletable old copy is no reason to stop
    if (auto copied = copy_tree(*resources / "backend", src); !copied) {
        return std::unexpected("Kopieren: " + copied.error());
    }

    if (!attributes_readable(python)) {
        auto created = runner::run_step(
            app, "Python einrichten", 0.08f,
            {.program = uv, .args = {"venv", "--python", "3.12", path_argument(venv)}});
        if (!created)
            return std::unexpected(created.error());
    }

    auto base = runner::run_step(app, "Grundpakete installieren", 0.2f,
                                 {.program = uv,
                                  .args = {"pip", "install", "--python", path_argument(python),
                                           path_text(src) + "[scrape]"}});
    if (!base)
        return std::unexpected(base.error());

    install_shipped_wheels(app, uv, python, *resources / "wheels");
    install_ai_packages(app, uv, python);

    if (auto written = write_provisioned_version(runtime / "version.txt", version); !written) {
        return std::unexpected(written.error());
    }
    return python;
}

}  // namespace provision
