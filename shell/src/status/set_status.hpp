#pragma once
// The one way to change the setup status: store it, log it, tell the page. Any thread.

#include <string_view>

#include "framework/app_handle.hpp"

namespace status {

// The message is stored and emitted cut to its first 300 Unicode scalar values; the log line
// keeps it whole. Failures of the log and of the event are dropped.
void set_status(const fw::AppHandle& app, std::string_view stage, std::string_view message,
                float progress, bool done, bool error);

// The two final stages: the backend runs (or the developer runs it), or the setup failed.
inline constexpr std::string_view kReadyStage = "bereit";
inline constexpr std::string_view kFailedStage = "Fehler";

// A step under way: neither done nor an error.
void set_progress(const fw::AppHandle& app, std::string_view stage, std::string_view message,
                  float progress);
// The end of the setup: done at full progress, an error when `stage` is kFailedStage.
void set_final_status(const fw::AppHandle& app, std::string_view stage, std::string_view message);

inline constexpr std::size_t kMaxStatusMessageScalars = 300;
inline constexpr std::string_view kSetupEvent = "setup";

}  // namespace status
