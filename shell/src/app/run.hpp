#pragma once

namespace app {

// Starts the shell: registers with the framework, builds the application context on its own
// thread, builds the application and runs the event loop. Never returns.

[[noreturn]] void run();

inline constexpr const char* kStartFailurePrefix = "Fehler beim Starten von Fotivela: ";

}  // namespace app
