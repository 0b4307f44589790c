#pragma once
// The script the framework puts into the application's own pages before their scripts run: the
// object window.__FOTIVELA_IPC__ (non-enumerable, frozen) over the web view's message handler
// "ipc". The process's IPC secret lives only in the script's closure; every message starts with it.

#include <string>
#include <string_view>

namespace fw {

std::string injected_script(std::string_view secret);

}  // namespace fw
