#include "provision/ai_packages.hpp"

namespace provision {

std::vector<std::string_view> platform_ai_packages(std::span<const std::string_view> table) {
    std::vector<std::string_view> here;
    for (std::string_view requirement : table) {
        if (requirement.starts_with("ocrmac") || requirement.starts_with("pyobjc"))
            continue;
        here.push_back(requirement);
    }
    return here;
}

float ai_package_progress(std::size_t k, std::size_t n) {
    // Each step rounded to float on its own, so the values match the shown texts exactly.
    float scaled = static_cast<float>(k - 1) * 0.65f;
    float share = scaled / static_cast<float>(n);
    return share + 0.3f;
}

}  // namespace provision
