/*
 * Filters the package table by text prefix, keeping table order; the returned views refer to the
 * same characters as the table's entries.
 */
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

}  // namespace provision
