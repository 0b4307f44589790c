#pragma once
// Hands the application context to the desktop framework: the window, the policy, the grant
// check and the asset table as the framework's asset provider.

#include "context/app_context.hpp"
#include "framework/app_context.hpp"

namespace fotivela {

fw::AppContext framework_context(AppContext context);

}  // namespace fotivela
