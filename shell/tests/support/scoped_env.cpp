#include "test_support/scoped_env.hpp"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace test_support {
namespace {

#ifdef _WIN32
// The process environment itself (what the shell reads through the wide API and children
// inherit), not the C runtime's copy; only there can a value be empty.
std::wstring wide(const std::string& text) {
    std::wstring out(text.size(), L'\0');
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                static_cast<int>(out.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> get_env(const std::string& name) {
    wchar_t buffer[32768];
    SetLastError(ERROR_SUCCESS);
    DWORD n = GetEnvironmentVariableW(wide(name).c_str(), buffer, 32768);
    if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
        return std::nullopt;
    std::string out(n * 3, '\0');
    int size = WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(n), out.data(),
                                   static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(static_cast<std::size_t>(size));
    return out;
}

void set_env(const std::string& name, const std::optional<std::string>& value) {
    SetEnvironmentVariableW(wide(name).c_str(), value ? wide(*value).c_str() : nullptr);
}

std::string make_temp_dir() {
    std::random_device random;
    auto path = std::filesystem::temp_directory_path() /
                ("fotivela-test-" + std::to_string(random()) + std::to_string(random()));
    if (!std::filesystem::create_directory(path))
        throw std::runtime_error("temporary folder not created");
    return path.string();
}
#else
std::optional<std::string> get_env(const std::string& name) {
    const char* old = std::getenv(name.c_str());
    return old ? std::optional<std::string>(old) : std::nullopt;
}

void set_env(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
}

std::string make_temp_dir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fotivela-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}
#endif

// Entry by entry, each tried once. The Windows build's std::filesystem::remove_all spun for
// ever under wine while a file of the tree was still open in a child that was just ending: a
// deleted file stays listed until its last handle closes, and remove_all kept finding it.
void remove_tree(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    for (const fs::path& entry : entries) {
        if (fs::symlink_status(entry, ec).type() == fs::file_type::directory)
            remove_tree(entry);
        else
            fs::remove(entry, ec);
    }
    fs::remove(dir, ec);
}

}  // namespace

ScopedEnv::~ScopedEnv() {
    for (const auto& [name, value] : saved_)
        set_env(name, value);
}

void ScopedEnv::remember(const std::string& name) {
    if (saved_.contains(name))
        return;
    saved_[name] = get_env(name);
}

void ScopedEnv::set(const std::string& name, const std::string& value) {
    remember(name);
    set_env(name, value);
}

void ScopedEnv::unset(const std::string& name) {
    remember(name);
    set_env(name, std::nullopt);
}

TempDir::TempDir() : path_(make_temp_dir()) {}

TempDir::~TempDir() {
    remove_tree(path_);
}

}  // namespace test_support
