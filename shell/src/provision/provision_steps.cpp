#include "provision/provision_steps.hpp"

#include "provision/platform_names.hpp"

namespace provision {

// Builds the command in row order; a slot's value comes first and the row's fixed text is appended
// to it. For example, source with "[scrape]" gives one argument, the program files' path followed
// by "[scrape]".
proc::Command step_command(const StepRow& row, const CommandValues& values) {
    proc::Command command;
    // Only interpreter rows run the environment's Python; package_manager rows and the none row
    // both map to uv.
    command.program = row.program == Program::interpreter ? values.python : values.uv;
    for (const Arg& arg : row.args) {
        std::string text;
        switch (arg.slot) {
            case Slot::none:
                break;
            case Slot::venv:
                text = path_argument(values.venv);
                break;
            case Slot::python:
                text = path_argument(values.python);
                break;
            case Slot::source:
                text = path_text(values.source);
                break;
            case Slot::wheel:
                text = path_argument(values.wheel);
                break;
            case Slot::requirement:
                text = values.requirement;
                break;
            // For any wheel other than the RAW reader's, `continue` skips the whole argument, so
            // no empty argument reaches the command line.
            case Slot::no_deps:
                if (!values.raw_reader)
                    continue;
                text = "--no-deps";
                break;
        }
        text += arg.text;
        command.args.push_back(std::move(text));
    }
    return command;
}

// k counts from 1. Each pass fills the leftmost remaining "{}", first with k and then with n. For
// example, 3 and 9 give "KI-Pakete (3/9)".
std::string ai_package_stage(std::size_t k, std::size_t n) {
    std::string stage(step_row(Step::ai_package).stage);
    for (std::size_t number : {k, n}) {
        const auto at = stage.find("{}");
        stage.replace(at, 2, std::to_string(number));
    }
    return stage;
}

// With progress 0.3 and spread 0.65, k=1 gives 0.3, and k=3 of n=9 gives 2×0.65÷9+0.3 ≈ 0.444. k=9
// of 9 gives about 0.878, so the last package stays below 0.95. k must be at least 1, because k −
// 1 is unsigned, and n must not be zero.
float ai_package_progress(std::size_t k, std::size_t n) {
    const StepRow& row = step_row(Step::ai_package);
    float scaled = static_cast<float>(k - 1) * row.spread;
    float share = scaled / static_cast<float>(n);
    return share + row.progress;
}

}  // namespace provision
