// Stands in for the package manager in tests. It understands the command shapes of
// provisioning, records its argument vector and follows the script (see script.hpp).
//   venv --python 3.12 DIR                       shape "venv"; on exit 0 it puts the fake
//                                                interpreter ($FOTIVELA_FAKE_PYTHON) into DIR
//   pip install --python P SRC[scrape]           shape "base"
//   pip install --reinstall [--no-deps] --python P FILE.whl    shape "wheel:FILE.whl"
//   pip install --reinstall --python P rawpy     shape "fallback"
//   pip install --python P REQUIREMENT           shape "pkg:REQUIREMENT"
// With FOTIVELA_FAKE_ENDED naming a file, every run appends a line to it as its very last act,
// after everything it did to the file system: a test can tell that a run it no longer waits
// for (its caller was killed) has finished.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "script.hpp"

namespace fs = std::filesystem;

namespace {

std::string shape_of(const std::vector<std::string>& args) {
    if (args.empty())
        return "other";
    if (args[0] == "venv")
        return "venv";
    if (args.size() < 3 || args[0] != "pip" || args[1] != "install")
        return "other";
    const std::string& last = args.back();
    bool reinstall = args[2] == "--reinstall";
    if (last.ends_with("[scrape]"))
        return "base";
    if (last.ends_with(".whl"))
        return "wheel:" + fs::path(last).filename().string();
    if (reinstall && last == "rawpy")
        return "fallback";
    return "pkg:" + last;
}

#ifdef _WIN32
constexpr const char* kInterpreter = "Scripts/python.exe";
#else
constexpr const char* kInterpreter = "bin/python";
#endif

int create_venv(const fs::path& dir) {
    const char* python = std::getenv("FOTIVELA_FAKE_PYTHON");
    if (!python)
        return 2;
    fs::path target = dir / kInterpreter;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // Removed first: libstdc++ on Windows takes any two existing files for the same one and
    // refuses to overwrite.
    fs::remove(target, ec);
    fs::copy_file(python, target, ec);
    return ec ? 3 : 0;
}

void note_end() {
    if (const char* path = std::getenv("FOTIVELA_FAKE_ENDED")) {
        if (std::FILE* f = std::fopen(path, "ab")) {
            std::fputs("ended\n", f);
            std::fclose(f);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    fake::run_if_family_member(argc, argv);
    fake::record_invocation(argc, argv);
    auto args = fake::arguments(argc, argv);
    std::string shape = shape_of(args);
    int code = fake::run_script(shape).exit_code;
    if (shape == "venv" && code == 0)
        code = create_venv(args.back());
    note_end();
    return code;
}
