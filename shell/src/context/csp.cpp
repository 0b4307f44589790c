#include "context/csp.hpp"

#include <optional>

namespace fotivela {

std::string content_security_policy() {
    // connect-src names no IPC entry: page → native calls go through WebKit's script message
    // handler and native → page messages through script evaluation (docs/ipc.md), neither of
    // which is a network request the policy could see. Listing a scheme here would only admit
    // requests that nothing answers. worker-src admits the live connection's worker, which the
    // page starts from its own assets; the worker's script gets this policy too, so its socket
    // falls under the same connect-src.
    return "default-src 'self'; "
           "img-src 'self' http://127.0.0.1:8765 data: blob:; "
           "connect-src 'self' http://127.0.0.1:8765 ws://127.0.0.1:8765; "
           "style-src 'self' 'unsafe-inline'; "
           "worker-src 'self'";
}

namespace {

struct Directive {
    std::string name;
    std::string sources;  // as written, blank-separated; may be empty
};

std::vector<Directive> parse(std::string_view policy) {
    std::vector<Directive> directives;
    while (!policy.empty()) {
        std::size_t end = policy.find(';');
        std::string_view part = policy.substr(0, end);
        policy = end == std::string_view::npos ? std::string_view{} : policy.substr(end + 1);
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        if (part.empty())
            continue;
        std::size_t blank = part.find(' ');
        directives.push_back(
            {std::string(part.substr(0, blank)),
             blank == std::string_view::npos ? "" : std::string(part.substr(blank + 1))});
    }
    return directives;
}

void append_sources(std::string& sources, const std::vector<std::string>& more) {
    for (const auto& source : more) {
        if (!sources.empty())
            sources += ' ';
        sources += source;
    }
}

}  // namespace

std::string served_policy(std::string_view configured,
                          const std::vector<std::string>& script_digests,
                          const std::vector<std::string>& page_digests) {
    std::vector<Directive> directives = parse(configured);
    std::optional<std::size_t> script_src;
    std::string default_sources;
    for (std::size_t i = 0; i < directives.size(); ++i) {
        if (directives[i].name == "script-src")
            script_src = i;
        if (directives[i].name == "default-src")
            default_sources = directives[i].sources;
    }
    if (!script_src) {
        directives.push_back({"script-src", default_sources});
        script_src = directives.size() - 1;
    }
    append_sources(directives[*script_src].sources, script_digests);
    append_sources(directives[*script_src].sources, page_digests);

    std::string policy;
    for (const auto& directive : directives) {
        if (!policy.empty())
            policy += "; ";
        policy += directive.name;
        if (!directive.sources.empty())
            policy += " " + directive.sources;
    }
    return policy;
}

}  // namespace fotivela
