#pragma once
// Builds the application context on the context-creation thread (a named thread with a large
// stack), joined at once. Both failures end the process with exit code 101.

#include <cstddef>
#include <functional>

#include "framework/host_config.hpp"

namespace app {

using ContextFactory = std::function<fw::HostConfig()>;

inline constexpr std::size_t kContextThreadStackSize = 8 * 1024 * 1024;

// The context built by `factory`; when the thread cannot start, or `factory` ends abnormally,
// a message goes to standard error and the process ends with exit code 101.
fw::HostConfig create_app_context(const ContextFactory& factory,
                                  std::size_t stack_size = kContextThreadStackSize);

}  // namespace app
