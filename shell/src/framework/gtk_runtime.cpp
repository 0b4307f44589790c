// The GTK 3 + WebKitGTK backend of the framework: the event loop, the run events, the window and
// the host behind every AppHandle.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "framework/event_delivery.hpp"
#include "framework/fatal.hpp"
#include "framework/gtk_main_thread.hpp"
#include "framework/gtk_page_messages.hpp"
#include "framework/gtk_scheme.hpp"
#include "framework/gtk_webview.hpp"
#include "framework/gtk_window.hpp"
#include "framework/plugins/gtk_plugins.hpp"
#include "framework/runtime.hpp"

namespace fw {
namespace {

// The trailing flag starts false; a handler of exit_requested may set it, as on_delete reads it
// afterwards.
RunEvent run_event(RunEvent::Kind kind, std::string label = {},
                   RunEvent::WindowEventKind window = RunEvent::WindowEventKind::none) {
    RunEvent event{kind, std::move(label), window, false};
    return event;
}

// What the main thread owns of the running application; reached from the host's emits.
struct MainState {
    // Shared with EventPlugin through parts_.listeners, so commands and emits see the same
    // registrations.
    std::shared_ptr<EventListeners> listeners;
    std::string window_label;
    // Set once the view exists and cleared when the window is destroyed; dispatch refuses while it
    // is null.
    WebKitWebView* view = nullptr;  // main thread only
    // Atomic because emit reads it on any thread, while the main thread clears it once the loop
    // has ended.
    std::atomic<bool> accepting_events{true};
    // Owned here, while the delivery's dispatch holds this state only weakly, so the two do not
    // keep each other alive.
    std::shared_ptr<EventDelivery> delivery;
};

std::shared_ptr<EventDelivery> make_delivery(const std::shared_ptr<MainState>& state) {
    // A strong capture would make state, delivery and the dispatch closure a cycle that is never
    // freed.
    std::weak_ptr<MainState> weak = state;
    return EventDelivery::create({
        .listeners = state->listeners,
        .window_label = state->window_label,
        .page = {
            .post_to_main =
                [](std::function<void()> work) {
                    // An idle source never runs inside the call, which the Page contract demands;
                    // gtk::post_to_main may run at once on the main thread.
                    g_idle_add_full(
                        G_PRIORITY_DEFAULT,
                        [](gpointer data) -> gboolean {
                            (*static_cast<std::function<void()>*>(data))();
                            return G_SOURCE_REMOVE;
                        },
                        new std::function<void()>(std::move(work)),
                        [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
                },
            .dispatch =
                [weak](std::string messages_json, std::function<void()> done) {
                    // No state or no view means there is no page, so the batch is not sent and
                    // done is never called.
                    auto state = weak.lock();
                    if (!state || state->view == nullptr)
                        return false;
                    gtk::dispatch_messages(state->view, std::move(messages_json), std::move(done));
                    return true;
                },
        },
    });
}

using ResourceDirLookup = std::function<std::expected<std::filesystem::path, std::string>()>;

class GtkHost final : public AppHandle::Host {
  public:
    GtkHost(std::shared_ptr<MainState> state, std::string version, ResourceDirLookup resource_dir)
        : state_(std::move(state)),
          version_(std::move(version)),
          resource_dir_(std::move(resource_dir)) {}

    // Emits from any thread arrive here, the file drops included; after the loop ends every emit
    // answers false.
    bool emit(std::string_view event, std::string_view payload_json) override {
        if (!state_->accepting_events)
            return false;
        // The main thread drains the queue, so it never waits for room in it.
        return state_->delivery->emit(event, payload_json, !on_main_thread());
    }

    std::expected<std::filesystem::path, std::string> resource_dir() const override {
        // Without a lookup, the caller gets an error text instead of a path.
        if (!resource_dir_)
            return std::unexpected(std::string("no resource folder is configured"));
        return resource_dir_();
    }

    std::string version() const override { return version_; }

  private:
    std::shared_ptr<MainState> state_;
    std::string version_;
    ResourceDirLookup resource_dir_;
};

class GtkRuntime final : public Runtime {
  public:
    // Needs at least one configured window; only the first is used, and its label names every
    // event and listener.
    explicit GtkRuntime(RuntimeParts parts)
        : parts_(std::move(parts)), state_(std::make_shared<MainState>()) {
        // Set before make_delivery, which copies listeners and window_label out of the state.
        state_->listeners = parts_.listeners;
        state_->window_label = parts_.context.windows.front().label;
        state_->delivery = make_delivery(state_);
        host_ =
            std::make_shared<GtkHost>(state_, parts_.context.version, parts_.context.resource_dir);
    }

    AppHandle handle() override { return AppHandle(host_, parts_.states); }

    // Never returns. Window creation waits for the first idle turn of the loop, and the loop runs
    // until the window is destroyed or a quit signal arrives.
    [[noreturn]] void run(App& app, RunEventCallback on_event) override {
        app_ = &app;
        on_event_ = std::move(on_event);
        g_idle_add(
            [](gpointer self) -> gboolean {
                static_cast<GtkRuntime*>(self)->start();
                return G_SOURCE_REMOVE;
            },
            this);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
            g_unix_signal_add(signal, on_quit_signal, GINT_TO_POINTER(signal));
        gtk_main();

        // Stops new emits first, then closes the queue so waiting producers return false, and only
        // then delivers exit.
        state_->accepting_events = false;
        state_->delivery->close();
        deliver(run_event(RunEvent::Kind::exit));
        std::fflush(nullptr);
        // Exits normally, so static destructors run, unlike fatal's _Exit.
        std::exit(0);
    }

  private:
    // A logout, a closed terminal or a kill ends the loop as a closed window does, so that the
    // exit event runs. The same signal again, while the exit runs, ends the process at once.
    static gboolean on_quit_signal(gpointer signal) {
        // Puts back the default action, so a second signal of the same kind is no longer caught by
        // the loop.
        std::signal(GPOINTER_TO_INT(signal), SIG_DFL);
        gtk_main_quit();
        return G_SOURCE_REMOVE;
    }

    void deliver(RunEvent event) {
        // Without a callback, run events are dropped.
        if (on_event_)
            on_event_(handle_for_events(), event);
    }
    const AppHandle& handle_for_events() {
        // Built on first use and kept, so every run event and IPC route gets the same handle.
        if (!event_handle_)
            event_handle_ = std::make_unique<AppHandle>(handle());
        return *event_handle_;
    }

    void start() {
        const WindowOptions& config = parts_.context.windows.front();
        std::vector<std::string> init_scripts;
        // One init script per plugin, in plugin order.
        for (const auto& plugin : parts_.plugins)
            init_scripts.push_back(plugin->init_script());

        WebKitWebView* view = gtk::create_web_view({
            .assets = parts_.context.assets,
            .content_security_policy = parts_.context.content_security_policy,
            .init_scripts = std::move(init_scripts),
            .on_ipc_message =
                [this](WebKitWebView* v, std::string message, CommandCall::Answer answer) {
                    on_ipc(v, std::move(message), std::move(answer));
                },
            .on_page_replaced =
                [this](WebKitWebView*) {
                    // The old page's registrations are dropped, and batches already sent to it
                    // stop counting against max_in_flight.
                    parts_.listeners->clear(state_->window_label);
                    state_->delivery->page_replaced();
                },
            .on_page_loaded =
                [this](WebKitWebView*) {
                    deliver(run_event(RunEvent::Kind::window_event, state_->window_label,
                                      RunEvent::WindowEventKind::page_loaded));
                },
            .allow_navigation = parts_.context.allow_navigation,
        });
        state_->view = view;
        window_ = gtk::create_window(config, view, parts_.context.window_icon_png);
        auto control = std::make_shared<GtkWindowControl>(window_, config.label);
        for (const auto& plugin : parts_.plugins)
            plugin->attach_window(control);
        // Drops are emitted through the host, so they pass the same accepting check and wait rule
        // as any other emit.
        attach_file_drops(
            view,
            [host = host_](std::string_view event, const std::string& payload) {
                host->emit(event, payload);
            },
            parts_.dropped_files);
        g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
        g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
        gtk::load_asset_page(view, config.start_page);
        gtk_widget_show_all(GTK_WIDGET(window_));

        // The hook runs after the window is shown; a failure calls fatal on the main thread, which
        // ends the process with code 101.
        if (parts_.setup) {
            if (auto result = parts_.setup(*app_); !result) {
                fatal("setup hook failed: " + result.error());
            }
        }
        // ready comes only after setup has succeeded.
        deliver(run_event(RunEvent::Kind::ready));
    }

    void on_ipc(WebKitWebView* view, std::string message, CommandCall::Answer answer) {
        const char* uri = webkit_web_view_get_uri(view);
        // Built afresh for each message from the view's current URI; a null URI gives an empty
        // page_url and local false.
        CallOrigin origin{
            .window_label = state_->window_label,
            .page_url = uri != nullptr ? uri : "",
            .local = gtk::is_asset_url(uri),
        };
        parts_.router->route(handle_for_events(), std::move(origin), message, std::move(answer));
    }

    static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self_ptr) {
        auto* self = static_cast<GtkRuntime*>(self_ptr);
        const std::string& label = self->state_->window_label;
        self->deliver(run_event(RunEvent::Kind::window_event, label,
                                RunEvent::WindowEventKind::close_requested));
        // close_requested is only an announcement; the exit_requested event decides, and TRUE
        // keeps GTK from destroying the window.
        RunEvent request = run_event(RunEvent::Kind::exit_requested, label);
        if (self->on_event_)
            self->on_event_(self->handle_for_events(), request);
        return request.exit_prevented ? TRUE : FALSE;
    }

    static void on_destroy(GtkWidget*, gpointer self_ptr) {
        auto* self = static_cast<GtkRuntime*>(self_ptr);
        // Cleared before close, so a batch still pending cannot be dispatched to a view that is
        // going away.
        self->state_->view = nullptr;
        self->state_->delivery->close();
        self->deliver(run_event(RunEvent::Kind::window_event, self->state_->window_label,
                                RunEvent::WindowEventKind::destroyed));
        // Ends gtk_main, and run() then goes on with its exit sequence.
        gtk_main_quit();
    }

    RuntimeParts parts_;
    std::shared_ptr<MainState> state_;
    std::shared_ptr<GtkHost> host_;
    std::unique_ptr<AppHandle> event_handle_;
    App* app_ = nullptr;
    RunEventCallback on_event_;
    GtkWindow* window_ = nullptr;
};

}  // namespace

std::expected<std::shared_ptr<Runtime>, std::string> make_runtime(RuntimeParts parts) {
    // Must come first, so that on_main_thread and fatal treat this thread as the main one.
    mark_main_thread();
    if (!gtk_init_check(nullptr, nullptr)) {
        // The error names the DISPLAY value, or nothing when it is unset.
        const char* display = std::getenv("DISPLAY");
        return std::unexpected(std::string("cannot open display: ") +
                               (display != nullptr ? display : ""));
    }
    return std::shared_ptr<Runtime>(std::make_shared<GtkRuntime>(std::move(parts)));
}

}  // namespace fw
