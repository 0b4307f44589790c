#pragma once
// The scripted behaviour shared by the fake package manager and the fake interpreter.
//
// Environment:
//   FOTIVELA_FAKE_RECORD  file that gets one line per run: argv[0] and every argument,
//                         tab-separated
//   FOTIVELA_FAKE_PIDS    file that gets one line per run at its start: its process id
//   FOTIVELA_FAKE_SCRIPT  script file; without one every command prints nothing and exits 0
//
// Script: rules, each starting with "on <shape>" ("*" matches every shape without a rule of its
// own), followed by actions run in order:
//   out TEXT / err TEXT        write TEXT (escapes \n \r \t \\ \xHH) to stdout / stderr
//   repeat N out|err TEXT      write TEXT N times; "{}" in TEXT becomes the index 1..N
//   big out|err BYTES          write one line of BYTES letters x
//   both N                     N lines to each stream, alternating ("out 1", "err 1", ...)
//   cat PATH                   copy the file PATH to stdout
//   env NAME                   write "NAME=value" or "NAME unset" as a line to stdout
//   gate PATH                  wait (at most 60 s) until the file PATH exists
//   family PATH                start a child that starts a grandchild (on POSIX in a session of
//                              its own, setsid); each appends its process id to the file PATH as a
//                              line, child first, then lives 300 s; goes on once both are there
//   raise SIGNAL               end by that signal (POSIX)
//   exit CODE                  end with CODE (default 0)

#include <string>
#include <vector>

namespace fake {

void record_invocation(int argc, char** argv);

struct Outcome {
    int exit_code = 0;
    bool exit_given = false;  // the rule had an "exit" action
};

// Runs the actions of the rule for `shape` and answers the exit code the rule asks for.
Outcome run_script(const std::string& shape);

std::vector<std::string> arguments(int argc, char** argv);

// On Windows a member of a family is this program started again with the arguments
// "--family-member LEVEL PATH": the program's main calls this first, which never returns then.
void run_if_family_member(int argc, char** argv);

}  // namespace fake
