#pragma once
// The provisioning steps, written once: the stage each one shows, its progress and its command.
// provision_runtime walks the table in its order, every row one step of its own work, and the
// tests read it, so a new step is one new enumerator and one new row with its progress between
// its neighbours' (a step without its row, or out of its order, does not compile).

#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "process/command.hpp"

namespace provision {

enum class Step {
    prepare,        // status, then the package manager and the program files copied
    venv,           // only when the environment's interpreter is missing
    base,           // the backend with its extra
    shipped_wheel,  // each wheel of the resource folder's "wheels"; the RAW reader's is checked
    ai_package,     // each AI package, k of n
};
inline constexpr std::size_t kStepCount = static_cast<std::size_t>(Step::ai_package) + 1;

// Whose program a command runs.
enum class Program { none, package_manager, interpreter };

// One argument: a fixed text, or a value of this runtime followed by `text`.
enum class Slot {
    none,
    venv,         // the environment's folder
    python,       // the environment's interpreter
    source,       // the backend's program files, as text (inside a longer argument)
    wheel,        // the wheel's full path
    requirement,  // the AI package's requirement
    no_deps,      // "--no-deps" for the RAW reader's wheel, nothing for any other
};
struct Arg {
    Slot slot = Slot::none;
    std::string_view text{};
};

struct StepRow {
    Step step;
    std::string_view stage;  // none for the RAW reader's check; "KI-Pakete ({}/{})": k and n
    float progress;  // of the first AI package; the k-th of n gets progress + spread's share
    float spread;
    Program program;
    std::span<const Arg> args;
};

namespace step_args {
inline constexpr Arg kVenv[] = {
    {.text = "venv"}, {.text = "--python"}, {.text = "3.12"}, {.slot = Slot::venv}};
inline constexpr Arg kBase[] = {{.text = "pip"},
                                {.text = "install"},
                                {.text = "--python"},
                                {.slot = Slot::python},
                                {.slot = Slot::source, .text = "[scrape]"}};
inline constexpr Arg kWheel[] = {
    {.text = "pip"},      {.text = "install"},    {.text = "--reinstall"}, {.slot = Slot::no_deps},
    {.text = "--python"}, {.slot = Slot::python}, {.slot = Slot::wheel}};
inline constexpr Arg kRawCheck[] = {
    {.text = "-c"}, {.text = "import rawpy, importlib; importlib.import_module('rawpy._rawpy')"}};
inline constexpr Arg kRawFallback[] = {{.text = "pip"},         {.text = "install"},
                                       {.text = "--reinstall"}, {.text = "--python"},
                                       {.slot = Slot::python},  {.text = "rawpy"}};
inline constexpr Arg kAiPackage[] = {{.text = "pip"},
                                     {.text = "install"},
                                     {.text = "--python"},
                                     {.slot = Slot::python},
                                     {.slot = Slot::requirement}};
}  // namespace step_args

inline constexpr auto kProvisionSteps = std::to_array<StepRow>({
    {Step::prepare, "Vorbereiten", 0.02f, 0.0f, Program::none, {}},
    {Step::venv, "Python einrichten", 0.08f, 0.0f, Program::package_manager, step_args::kVenv},
    {Step::base, "Grundpakete installieren", 0.2f, 0.0f, Program::package_manager,
     step_args::kBase},
    {Step::shipped_wheel, "RAW-Leser (neueste Kameras)", 0.28f, 0.0f, Program::package_manager,
     step_args::kWheel},
    {Step::ai_package, "KI-Pakete ({}/{})", 0.3f, 0.65f, Program::package_manager,
     step_args::kAiPackage},
});

// Every step has its one row, in the order of the enumeration, and the progress never goes back.
consteval bool rows_follow_the_steps() {
    if (kProvisionSteps.size() != kStepCount)
        return false;
    for (std::size_t i = 0; i < kProvisionSteps.size(); ++i) {
        if (kProvisionSteps[i].step != static_cast<Step>(i))
            return false;
        if (i > 0 && kProvisionSteps[i].progress < kProvisionSteps[i - 1].progress)
            return false;
    }
    return true;
}
static_assert(rows_follow_the_steps(), "kProvisionSteps holds one row per Step, in its order");

constexpr const StepRow& step_row(Step step) {
    return kProvisionSteps[static_cast<std::size_t>(step)];
}

// What the shipped wheels' step runs after the RAW reader's own wheel (install_shipped_wheels):
// the check whether it loads (no stage: run apart from run_step, with no status), and, when the
// wheel cannot be installed or loaded, the standard version in the wheel step's stage.
inline constexpr StepRow kRawReaderCheck = {
    Step::shipped_wheel, "", 0.0f, 0.0f, Program::interpreter, step_args::kRawCheck};
inline constexpr StepRow kRawReaderFallback = {Step::shipped_wheel,
                                               step_row(Step::shipped_wheel).stage,
                                               step_row(Step::shipped_wheel).progress,
                                               0.0f,
                                               Program::package_manager,
                                               step_args::kRawFallback};

// What the slots of one command stand for.
struct CommandValues {
    std::filesystem::path uv{}, python{}, venv{}, source{};
    std::filesystem::path wheel{};
    bool raw_reader = false;  // the wheel is the RAW reader's
    std::string_view requirement{};
};

// The row's command for this runtime: its program and its arguments with the slots filled.
proc::Command step_command(const StepRow& row, const CommandValues& values);

// The stage and progress of the k-th of n AI packages: "KI-Pakete (3/9)", and
// progress + ((k − 1) × spread) ÷ n, each operation rounded to float on its own.
std::string ai_package_stage(std::size_t k, std::size_t n);
float ai_package_progress(std::size_t k, std::size_t n);

}  // namespace provision
