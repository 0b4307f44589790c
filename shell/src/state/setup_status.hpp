#pragma once
// The current setup step as the page sees it, and its one JSON form.

#include <string>

struct SetupStatus {
    std::string stage;
    std::string message;
    float progress = 0.0f;
    bool done = false;
    bool error = false;
};

// {"stage":…,"message":…,"progress":…,"done":…,"error":…}: these keys in this order, no white
// space, the progress as the shortest text that reads back as the same float (null when it is
// not finite).
std::string to_json(const SetupStatus& status);
