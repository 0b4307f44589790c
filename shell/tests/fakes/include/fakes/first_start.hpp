#pragma once
// What a first start runs and shows, read from the step table: the commands in their order and
// the statuses the page gets when every command prints one line, with no wheels shipped (no
// wheel, no RAW reader check or fallback) and no interpreter yet (the environment is made).

#include <string>
#include <vector>

#include "provision/ai_packages.hpp"
#include "provision/provision_steps.hpp"

namespace fakes {

struct ExpectedStatus {
    std::string text;  // "stage | message"
    float progress;
};

struct FirstStart {
    std::vector<std::vector<std::string>> commands;  // program, then the arguments
    std::vector<ExpectedStatus> statuses;
};

inline FirstStart first_start(const provision::CommandValues& values, const std::string& line) {
    using provision::Step;
    FirstStart expected;
    auto run = [&](const provision::StepRow& row, const provision::CommandValues& filled) {
        const proc::Command command = provision::step_command(row, filled);
        std::vector<std::string> argv = {command.program.string()};
        argv.insert(argv.end(), command.args.begin(), command.args.end());
        expected.commands.push_back(std::move(argv));
    };
    const auto packages = provision::platform_ai_packages(provision::AI_PACKAGES);
    for (const provision::StepRow& row : provision::kProvisionSteps) {
        const std::string stage(row.stage);
        switch (row.step) {
            case Step::prepare:
                expected.statuses.push_back({stage + " | Programmdateien kopieren", row.progress});
                break;
            case Step::venv:
            case Step::base:
                run(row, values);
                expected.statuses.push_back({stage + " | " + line, row.progress});
                break;
            case Step::shipped_wheel:
                break;  // none shipped
            case Step::ai_package:
                for (std::size_t k = 1; k <= packages.size(); ++k) {
                    provision::CommandValues filled = values;
                    filled.requirement = packages[k - 1];
                    run(row, filled);
                    expected.statuses.push_back(
                        {provision::ai_package_stage(k, packages.size()) + " | " + line,
                         provision::ai_package_progress(k, packages.size())});
                }
                break;
        }
    }
    return expected;
}

}  // namespace fakes
