/*
 * Runs the context factory on its own named thread with the given stack size and waits for it. A
 * thread that cannot start, or a factory that throws, becomes a fatal start failure carrying the
 * start-failure prefix.
 */
#include "app/context_thread.hpp"

#include <exception>
#include <optional>
#include <string>

#include "app/run.hpp"
#include "framework/fatal.hpp"
#include "framework/thread.hpp"

namespace app {

fw::HostConfig create_app_context(const ContextFactory& factory, std::size_t stack_size) {
    std::optional<fw::HostConfig> context;
    std::string failure;
    // The lambda writes context and failure by reference, so the join below must come before
    // either is read.
    auto thread = fw::start_thread({.name = "context", .stack_size = stack_size}, [&] {
        try {
            context = factory();
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unbekannter Fehler";
        }
    });
    if (!thread) {
        fw::fatal(std::string(kStartFailurePrefix) +
                  "Thread für den Anwendungskontext nicht gestartet: " + thread.error());
    }
    thread->join();
    if (!context) {
        fw::fatal(std::string(kStartFailurePrefix) +
                  "der generierte Anwendungskontext ist bei seiner Erstellung fehlgeschlagen" +
                  (failure.empty() ? "" : " (" + failure + ")"));
    }
    return std::move(*context);
}

}  // namespace app
