// A small application on the framework alone, for the window test: its page checks the policy
// header (on errors and HEAD answers too), the injected object, commands with answers and errors
// (also answered from another thread) and events emitted from another thread, and reports each
// result through the command "report", which prints it as a line on standard output. Run events are
// printed as well.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/app.hpp"
#include "framework/thread.hpp"
#include "test_support/page_and_script.hpp"

namespace {

// Under the policy "default-src 'self'", the probe reports window.inlineRan to show whether this
// inline script was allowed to run.
constexpr const char* page = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>Rahmen</title>
<script>window.inlineRan = true;</script>
<script src="/probe.js"></script>
</head><body style="margin:0">Rahmen</body></html>
)HTML";

// Each check is awaited before the next, so the lines reach standard output in this order. An
// exception ends the checks with a "probe-error=" line, but "test-hook" and "done" are still
// reported.
constexpr const char* probe = R"JS(
const ipc = window.__FOTIVELA_IPC__;
const report = (line) => ipc.invoke('report', { line });
window.addEventListener('load', async () => {
  try {
    await report(`inline-script-ran=${window.inlineRan === true}`);
    let evalRan = false;
    try { evalRan = eval('true'); } catch (e) { evalRan = false; }
    await report(`eval-ran=${evalRan}`);
    const self = await fetch('/probe.js');
    await report(`policy-header=${self.headers.get('Content-Security-Policy')}`);
    await report(`probe-type=${self.headers.get('Content-Type')}`);
    const missing = await fetch('/missing.txt');
    await report(`missing-status=${missing.status}`);
    await report(`missing-policy=${missing.headers.get('Content-Security-Policy')}`);
    for (const path of ['/probe.js', '/missing.txt']) {
      const head = await fetch(path, { method: 'HEAD' });
      const body = await head.text();
      await report(`head ${path}=${head.status} ${head.headers.get('Content-Security-Policy')} ${body.length}`);
    }
    try { await ipc.invoke('reject_me'); } catch (e) { await report(`reject=${e.message}`); }
    try { await ipc.invoke('reject_with_nul'); } catch (e) { await report(`reject-nul=${e.message}`); }
    await report(`late-answer=${await ipc.invoke('answer_later')}`);
    try { await ipc.invoke('drop_me'); } catch (e) { await report(`dropped=${e.message}`); }
    const received = new Promise((resolve) => {
      const cb = ipc.registerCallback((message) => resolve(message));
      ipc.invoke('plugin:event|listen', { event: 'ping', handler: cb })
        .then((id) => report(`listen-id=${id}`))
        .then(() => ipc.invoke('emit_from_thread', { payload: { n: 1, text: 'grüezi' } }));
    });
    await report(`event=${JSON.stringify(await received)}`);
  } catch (error) {
    await report(`probe-error=${error}`);
  }
  await report(`test-hook=${typeof window.webkit.messageHandlers.testReport}`);
  await report('done');
});
)JS";

// Flushing after each line lets the test read every result as it arrives, even if it ends the
// process early.
void print_line(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

bool dispatch(fw::CommandCall& call) {
    const auto args = nlohmann::json::parse(call.args_json());
    if (call.name() == "report") {
        print_line(args.value("line", ""));
        call.resolve("null");
    } else if (call.name() == "reject_me") {
        call.reject("Nein, danke");
    } else if (call.name() == "reject_with_nul") {
        // The length 8 keeps the embedded NUL and "nach" in the message. Built from the literal
        // alone, the string would end at "vor".
        call.reject(std::string("vor\0nach", 8));
    } else if (call.name() == "drop_me") {
        // Handled, but never answered: the call is destroyed on another thread.
        auto thread = fw::start_thread({.name = "drop", .stack_size = 0},
                                       [c = std::move(call)]() mutable { (void)c; });
        thread->detach();
    } else if (call.name() == "answer_later") {
        // The answer comes from another thread after dispatch has already returned. resolve takes
        // JSON text, hence the quoted string.
        auto thread = fw::start_thread({.name = "answer", .stack_size = 0},
                                       [c = std::move(call)]() mutable { c.resolve("\"spät\""); });
        thread->detach();
    } else if (call.name() == "emit_from_thread") {
        const std::string payload = args.at("payload").dump();
        const fw::AppHandle app = call.app();
        // Joining before resolving makes the emit happen before the command's answer. The page
        // waits for the event itself through its registered callback.
        auto thread = fw::start_thread({.name = "emit", .stack_size = 0},
                                       [app, payload] { app.emit("ping", payload); });
        thread->join();
        call.resolve("null");
    } else {
        // Unknown command names return false. Every handled name returns true, including drop_me,
        // which is never answered.
        return false;
    }
    return true;
}

// Names the three window events the test looks for. Any other kind prints as "other".
const char* window_event_name(fw::RunEvent::WindowEventKind kind) {
    switch (kind) {
        case fw::RunEvent::WindowEventKind::close_requested:
            return "close_requested";
        case fw::RunEvent::WindowEventKind::destroyed:
            return "destroyed";
        case fw::RunEvent::WindowEventKind::page_loaded:
            return "page_loaded";
        default:
            return "other";
    }
}

}  // namespace

int main() {
    fw::HostConfig context{
        .product_name = "Rahmen",
        .version = "0.0.1",
        .identifier = "test.rahmen",
        .windows = {{.label = "main",
                     .title = "Rahmen-Test",
                     .inner_size = {900, 600},
                     .min_inner_size = fw::Size{400, 300},
                     .start_page = "index.html",
                     .resizable = true}},
        .content_security_policy = "default-src 'self'",
        .assets = std::make_shared<test_support::PageAndScript>(page, "/probe.js", probe),
        .allow_command =
            [](const fw::CallOrigin& origin, std::string_view command) {
                // Through this predicate, only local pages may call commands of the event plugin.
                return origin.local && command.starts_with("plugin:event|");
            },
    };
    fw::Builder builder;
    builder.invoke_handler(dispatch);
    // The hook prints a marker line and returns an empty expected, which lets the build go on.
    builder.setup([](fw::App&) -> std::expected<void, std::string> {
        print_line("setup-hook");
        return {};
    });
    auto app = builder.build(std::move(context));
    // A failed build prints its error and exits with 101, so the test can tell it from a probe
    // failure.
    if (!app) {
        std::fprintf(stderr, "%s\n", app.error().c_str());
        return 101;
    }
    // Every run event, including each window event by name, becomes one line on standard output,
    // interleaved with the page's reports.
    app->run([](const fw::AppHandle&, fw::RunEvent& event) {
        switch (event.kind) {
            case fw::RunEvent::Kind::ready:
                print_line("run-event=ready");
                break;
            case fw::RunEvent::Kind::exit_requested:
                print_line("run-event=exit_requested");
                break;
            case fw::RunEvent::Kind::exit:
                print_line("run-event=exit");
                break;
            case fw::RunEvent::Kind::window_event:
                print_line(std::string("run-event=window:") + window_event_name(event.window));
                break;
        }
    });
}
