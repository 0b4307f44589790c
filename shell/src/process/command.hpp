#pragma once
// What a child process is started with: program, arguments, where its standard streams go and
// the PATH it sees. No command interpreter is ever involved and no working folder is set: the
// child starts in the shell's own working folder. On Windows every child is created with
// CREATE_NO_WINDOW.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "process/output_file.hpp"

namespace proc {

// Standard input: the shell's own, or the null device.
enum class Input { inherit, null };

// Standard output or error: the shell's own stream, a new pipe whose read end the Child holds,
// the null device, or an open file (two streams may share one open file description by giving
// each its own duplicate of one OutputFile).
struct Inherit {};
struct Pipe {};
struct Discard {};
using Output = std::variant<Inherit, Pipe, Discard, OutputFile>;

struct Command {
    std::filesystem::path program{};
    std::vector<std::string> args{};  // each one argument of the child's command line
    Input stdin_mode = Input::inherit;
    Output stdout_mode = Inherit{};
    Output stderr_mode = Inherit{};
    // The child inherits the shell's environment; when set, PATH is replaced by this value
    // (an empty value gives the child an empty PATH).
    std::optional<std::string> path_env{};
};

// PATH as every child of the shell gets it: the shell's own value, read anew at each call, or
// the empty text when PATH is not set or is not valid Unicode.
std::string path_for_child();

}  // namespace proc
