// A small application on the framework alone, for the window test of event delivery: its page
// listens to "flood" twice (the first listener throws at every event) and asks for a flood; a
// thread then emits the events 0..N-1 as fast as it can. The page reports what each listener
// got through the command "report", printed as a line on standard output.
//   event_flood_probe [N]   (default 100000)
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/app.hpp"
#include "framework/thread.hpp"
#include "test_support/page_and_script.hpp"

namespace {

constexpr const char* page = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>Flut</title><script src="/probe.js"></script></head>
<body>Flut</body></html>
)HTML";

constexpr const char* probe = R"JS(
const ipc = window.__FOTIVELA_IPC__;
const report = (line) => ipc.invoke('report', { line });
window.addEventListener('error', (e) => { e.preventDefault(); });
const got = [0, 0];
const inOrder = [true, true];
let expected = 0;
const listener = (which, throws) => (message) => {
  if (message.payload.n !== got[which]) inOrder[which] = false;
  got[which] += 1;
  if (which === 1 && got[1] === expected) {
    report(`flood=${got[0]} ${got[1]} ${inOrder[0]} ${inOrder[1]} ${message.payload.n}`);
  }
  if (throws && message.payload.n % 10000 === 0) throw new Error('listener fails on purpose');
};
window.addEventListener('load', async () => {
  try {
    await ipc.invoke('plugin:event|listen', { event: 'flood', handler: ipc.registerCallback(listener(0, true)) });
    await ipc.invoke('plugin:event|listen', { event: 'flood', handler: ipc.registerCallback(listener(1, false)) });
    expected = await ipc.invoke('flood');
  } catch (error) {
    report(`probe-error=${error}`);
  }
});
)JS";

long flood_size = 100000;

bool dispatch(fw::CommandCall& call) {
    if (call.name() == "report") {
        std::printf("%s\n", nlohmann::json::parse(call.args_json()).value("line", "").c_str());
        std::fflush(stdout);
        call.resolve("null");
    } else if (call.name() == "flood") {
        call.resolve(std::to_string(flood_size));
        const fw::AppHandle app = call.app();
        auto thread = fw::start_thread({.name = "flood", .stack_size = 0}, [app] {
            for (long n = 0; n < flood_size; ++n)
                app.emit("flood", "{\"n\":" + std::to_string(n) + "}");
        });
        thread->detach();
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1)
        flood_size = std::atol(argv[1]);
    fw::HostConfig context{
        .product_name = "Flut",
        .version = "0.0.1",
        .identifier = "test.flut",
        .windows = {{.label = "main", .title = "Flut-Test", .inner_size = {400, 300}}},
        .content_security_policy = "default-src 'self'",
        .assets = std::make_shared<test_support::PageAndScript>(page, "/probe.js", probe),
        .allow_command =
            [](const fw::CallOrigin& origin, std::string_view command) {
                return origin.local && command.starts_with("plugin:event|");
            },
    };
    fw::Builder builder;
    builder.invoke_handler(dispatch);
    auto app = builder.build(std::move(context));
    if (!app) {
        std::fprintf(stderr, "%s\n", app.error().c_str());
        return 101;
    }
    app->run([](const fw::AppHandle&, fw::RunEvent&) {});
}
