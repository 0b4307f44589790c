#pragma once
// Every name that differs between Windows and Linux in the installation and the runtime lives
// here, so the rest of provisioning is the same code on both.

#include <filesystem>
#include <string>
#include <vector>

#include "text/utf8.hpp"

namespace provision {

namespace fs = std::filesystem;

// The package manager inside the installation's resource folder: a file without extension on
// every platform.
inline fs::path resource_uv(const fs::path& resource_dir) {
    return resource_dir / "bin" / "uv";
}

#ifdef _WIN32
inline constexpr bool kUvNeedsExecutableBit = false;
inline fs::path runtime_uv(const fs::path& runtime) {
    return runtime / "bin" / "uv.exe";
}
inline fs::path venv_python(const fs::path& venv) {
    return venv / "Scripts" / "python.exe";
}
// The installation's resource folder is the executable's own folder.
inline std::vector<fs::path> resource_dir_candidates(const fs::path& exe_dir) {
    return {exe_dir};
}
#else
inline constexpr bool kUvNeedsExecutableBit = true;
inline fs::path runtime_uv(const fs::path& runtime) {
    return runtime / "bin" / "uv";
}
inline fs::path venv_python(const fs::path& venv) {
    return venv / "bin" / "python";
}
// An installed program (prefix/bin/fotivela) keeps its resources in prefix/share/fotivela; a
// program run from its build or unpacked folder keeps them beside itself.
inline std::vector<fs::path> resource_dir_candidates(const fs::path& exe_dir) {
    return {(exe_dir / ".." / "share" / "fotivela").lexically_normal(), exe_dir};
}
#endif

// A path as one argument of a child's command line: the path itself (arguments are UTF-8 text
// on Windows, where the process layer turns them into UTF-16).
inline std::string path_argument(const fs::path& path) {
#ifdef _WIN32
    auto text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

// A path as text inside a longer argument: UTF-8, with every part that is not valid Unicode
// replaced by U+FFFD.
inline std::string path_text(const fs::path& path) {
    auto text = path.u8string();
    return text::repaired_utf8(std::string(text.begin(), text.end()));
}

}  // namespace provision
