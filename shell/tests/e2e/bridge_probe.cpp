// A small application on the framework alone for the bridge checks: its window may also show
// the foreign test site (http://127.0.0.1:<port>/), which sends the window back to the
// application while it floods the bridge. Prints one line per call that reached the
// application ("count_me <n>", "report <line>") and the exit event; with PROBE_SLOW_EXIT set the
// exit event takes 30 s, so that a second signal can be sent while it runs.
// Usage: bridge_probe <port of the foreign site>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "framework/app.hpp"

namespace {

constexpr const char* page = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>Brücke</title>
<script src="/page.js"></script>
</head><body>Brücke</body></html>
)HTML";

// First visit: off to the foreign site. Back again (/back.html): say so.
constexpr const char* page_script = R"JS(
window.addEventListener('load', async () => {
  const ipc = window.__FOTIVELA_IPC__;
  if (location.pathname === '/back.html') {
    await ipc.invoke('report', { line: 'back' });
    return;
  }
  await ipc.invoke('report', { line: 'first' });
  location.href = `http://127.0.0.1:${await ipc.invoke('site_port')}/race.html`;
});
)JS";

class Pages final : public fw::AssetProvider {
  public:
    std::optional<fw::Asset> find(std::string_view path) const override {
        if (path == "/index.html")
            return fw::Asset{page, "text/html; charset=utf-8"};
        // Slow to arrive, so that the page that asked for it runs on meanwhile: its calls must
        // stay refused although the view's address already names this page.
        if (path == "/back.html") {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            return fw::Asset{page, "text/html; charset=utf-8"};
        }
        if (path == "/page.js")
            return fw::Asset{page_script, "text/javascript; charset=utf-8"};
        return std::nullopt;
    }
};

void print_line(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string site;
std::string site_port;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bridge_probe <port>\n");
        return 2;
    }
    site_port = argv[1];
    site = "http://127.0.0.1:" + site_port + "/";
    fw::HostConfig context{
        .product_name = "Brücke",
        .version = "0.0.1",
        .identifier = "test.bruecke",
        .windows = {{.label = "main", .title = "Brücken-Test", .start_page = "index.html"}},
        .content_security_policy = "default-src 'self'",
        .assets = std::make_shared<Pages>(),
        .allow_navigation = [](std::string_view url) { return url.starts_with(site); },
    };
    fw::Builder builder;
    builder.invoke_handler([](fw::CommandCall& call) {
        const auto args = nlohmann::json::parse(call.args_json());
        if (call.name() == "count_me") {
            print_line("count_me " + args.value("n", nlohmann::json()).dump());
        } else if (call.name() == "report") {
            print_line("report " + args.value("line", ""));
        } else if (call.name() == "site_port") {
            call.resolve(site_port);
            return true;
        } else {
            return false;
        }
        call.resolve("null");
        return true;
    });
    auto app = builder.build(std::move(context));
    if (!app) {
        std::fprintf(stderr, "%s\n", app.error().c_str());
        return 101;
    }
    app->run([](const fw::AppHandle&, fw::RunEvent& event) {
        if (event.kind == fw::RunEvent::Kind::exit) {
            print_line("run-event=exit");
            if (std::getenv("PROBE_SLOW_EXIT") != nullptr)
                std::this_thread::sleep_for(std::chrono::seconds(30));
        }
    });
}
