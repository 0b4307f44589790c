/*
 * Gives the build-time paths of the fake package manager and fake interpreter, taken from the
 * macros FOTIVELA_FAKE_UV_PATH and FOTIVELA_FAKE_PYTHON_PATH, plus byte-exact file helpers the
 * fixtures use to write scripts and read back the record file.
 */
#pragma once
// Test-side helpers around the fake package manager and interpreter: their paths and files.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fakes {

namespace fs = std::filesystem;

inline fs::path fake_uv() {
    return FOTIVELA_FAKE_UV_PATH;
}
inline fs::path fake_python() {
    return FOTIVELA_FAKE_PYTHON_PATH;
}

inline void write_file(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    // Missing parent folders are created first, and binary mode writes line feeds without
    // conversion.
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

inline std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each line feed, so a final line feed adds no empty line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace fakes
