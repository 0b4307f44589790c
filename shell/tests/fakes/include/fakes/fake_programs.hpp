#pragma once
// Test-side helpers around the fake package manager and interpreter: their paths, a scratch
// folder removed at the end of the test, environment variables set for one test, and files.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fakes {

namespace fs = std::filesystem;

inline fs::path fake_uv() {
    return FOTIVELA_FAKE_UV_PATH;
}
inline fs::path fake_python() {
    return FOTIVELA_FAKE_PYTHON_PATH;
}

// A fresh folder under the system's temporary folder.
class ScratchDir {
  public:
    ScratchDir() {
        std::random_device random;
        path_ = fs::temp_directory_path() / ("fotivela-test-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const fs::path& sub) const { return path_ / sub; }

  private:
    fs::path path_;
};

// Sets (or with nullopt unsets) an environment variable until the end of the scope.
class ScopedEnv {
  public:
    ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        old_ = current();
        apply(value);
    }
    ~ScopedEnv() { apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
#ifdef _WIN32
    // The process environment itself, which the shell reads through the wide API and children
    // inherit (the C runtime's copy cannot hold an empty value).
    static std::wstring wide(const std::string& text) {
        std::wstring out(text.size(), L'\0');
        int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                    out.data(), static_cast<int>(out.size()));
        out.resize(static_cast<std::size_t>(n));
        return out;
    }
    std::optional<std::string> current() const {
        std::vector<wchar_t> buffer(32768);
        SetLastError(ERROR_SUCCESS);
        DWORD n = GetEnvironmentVariableW(wide(name_).c_str(), buffer.data(), 32768);
        if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
            return std::nullopt;
        std::string out(n * 3, '\0');
        int size = WideCharToMultiByte(CP_UTF8, 0, buffer.data(), static_cast<int>(n), out.data(),
                                       static_cast<int>(out.size()), nullptr, nullptr);
        out.resize(static_cast<std::size_t>(size));
        return out;
    }
#else
    std::optional<std::string> current() const {
        const char* old = std::getenv(name_.c_str());
        return old ? std::optional<std::string>(old) : std::nullopt;
    }
#endif
    void apply(const std::optional<std::string>& value) {
#ifdef _WIN32
        SetEnvironmentVariableW(wide(name_).c_str(), value ? wide(*value).c_str() : nullptr);
#else
        if (value) {
            ::setenv(name_.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
#endif
    }
    std::string name_;
    std::optional<std::string> old_;
};

inline void write_file(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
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
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace fakes
