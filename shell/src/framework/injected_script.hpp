#pragma once
// The script the framework puts into every page before the page's own scripts run: the object
// window.__FOTIVELA_IPC__ (non-enumerable, frozen) over the web view's message handler "ipc".

#include <string>

namespace fw {

std::string injected_script();

}  // namespace fw
