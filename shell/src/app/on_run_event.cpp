#include "app/on_run_event.hpp"

#include <optional>

#include "app/app_state.hpp"

void stop_backend(const fw::AppHandle& app) {
    std::optional<proc::Child> backend;
    {
        auto slot = app.state<AppState>().backend_process.lock();
        backend.swap(*slot);
    }
    // The lock guards only the swap; the taken handle is ours alone. A backend that already
    // ended makes terminate() fail, which changes nothing. Its handles close with `backend`.
    if (backend)
        (void)backend->terminate();
}

void on_run_event(const fw::AppHandle& app, fw::RunEvent& event) {
    if (event.kind == fw::RunEvent::Kind::exit)
        stop_backend(app);
}
