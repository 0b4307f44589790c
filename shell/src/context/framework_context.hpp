#pragma once
// Hands the application context to the desktop framework: the window, the policy, the grant
// check and the asset table as the framework's asset provider.

#include "context/app_context.hpp"
#include "framework/host_config.hpp"

namespace fotivela {

fw::HostConfig framework_context(AppContext context);

}  // namespace fotivela
