#include "state/setup_status.hpp"

#include "text/json_text.hpp"

std::string to_json(const SetupStatus& status) {
    std::string out;
    // The members' names, the number and the two flags take about 80 bytes; the texts grow
    // only where they are escaped.
    out.reserve(status.stage.size() + status.message.size() + 80);
    out += "{\"stage\":";
    append_json_string(out, status.stage);
    out += ",\"message\":";
    append_json_string(out, status.message);
    out += ",\"progress\":";
    out += json_float(status.progress);
    out += ",\"done\":";
    out += status.done ? "true" : "false";
    out += ",\"error\":";
    out += status.error ? "true" : "false";
    out += '}';
    return out;
}
