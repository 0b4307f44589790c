// Prints the provisioning steps that show a stage, in their order, one line each (the RAW
// reader's fallback after the wheels' step, the AI packages one line per package), for the
// window test of a first start:
//   <step> TAB <stage> TAB <progress as the page gets it> TAB <the AI package's requirement>
#include <cstdio>
#include <string>

#include "provision/ai_packages.hpp"
#include "provision/provision_steps.hpp"
#include "text/json_text.hpp"

namespace {

const char* name_of(provision::Step step) {
    switch (step) {
        case provision::Step::prepare:
            return "prepare";
        case provision::Step::venv:
            return "venv";
        case provision::Step::base:
            return "base";
        case provision::Step::shipped_wheel:
            return "shipped_wheel";
        case provision::Step::ai_package:
            return "ai_package";
    }
    return "?";
}

void print(const char* step, const std::string& stage, float progress, std::string_view extra) {
    std::printf("%s\t%s\t%s\t%.*s\n", step, stage.c_str(), json_float(progress).c_str(),
                static_cast<int>(extra.size()), extra.data());
}

}  // namespace

int main() {
    const auto packages = provision::platform_ai_packages(provision::AI_PACKAGES);
    for (const provision::StepRow& row : provision::kProvisionSteps) {
        if (row.stage.empty())
            continue;
        if (row.step != provision::Step::ai_package) {
            print(name_of(row.step), std::string(row.stage), row.progress, "");
            if (row.step == provision::Step::shipped_wheel) {
                const provision::StepRow& fallback = provision::kRawReaderFallback;
                print("raw_reader_fallback", std::string(fallback.stage), fallback.progress, "");
            }
            continue;
        }
        for (std::size_t k = 1; k <= packages.size(); ++k) {
            print(name_of(row.step), provision::ai_package_stage(k, packages.size()),
                  provision::ai_package_progress(k, packages.size()), packages[k - 1]);
        }
    }
}
