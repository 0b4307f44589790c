/*
 * Carries every status change to three places: the shared record in AppState, a line in setup.log,
 * and the setup event for the page. set_progress and set_final_status only fix the progress and
 * the two flags.
 */
#include "status/set_status.hpp"

#include <string>

#include "state/app_state.hpp"
#include "state/setup_status.hpp"
#include "status/setup_log.hpp"
#include "text/utf8.hpp"

namespace status {

void set_status(const fw::AppHandle& app, std::string_view stage, std::string_view message,
                float progress, bool done, bool error) {
    SetupStatus status{
        .stage = std::string(stage),
        .message = std::string(text::first_scalars(message, kMaxStatusMessageScalars)),
        .progress = progress,
        .done = done,
        .error = error,
    };
    // The JSON is built before status is moved into the record, and the lock is released before
    // logging and emitting.
    const std::string payload = to_json(status);
    {
        auto current = app.state<AppState>().current_status.lock();
        *current = std::move(status);
    }

    std::string line;
    // Three extra bytes for the '[' and the "] ".
    line.reserve(stage.size() + message.size() + 3);
    line += '[';
    line += stage;
    line += "] ";
    line += message;
    append_setup_log(line);

    app.emit(kSetupEvent, payload);
}

void set_progress(const fw::AppHandle& app, std::string_view stage, std::string_view message,
                  float progress) {
    set_status(app, stage, message, progress, false, false);
}

void set_final_status(const fw::AppHandle& app, std::string_view stage, std::string_view message) {
    set_status(app, stage, message, 1.0f, true, stage == kFailedStage);
}

}  // namespace status
