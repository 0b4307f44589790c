#include "framework/gtk_webview.hpp"

#include "framework/fatal.hpp"
#include "framework/gtk_main_thread.hpp"
#include "framework/gtk_scheme.hpp"
#include "framework/gtk_test_hooks.hpp"
#include "framework/injected_script.hpp"

namespace fw::gtk {
namespace {

void add_document_start_script(WebKitUserContentManager* manager, const std::string& source) {
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
}

// One reply the page waits for, given back on the main thread however the call ends: a call
// that a handler dropped without answering still settles the page's promise, with an error.
struct PendingReply {
    PendingReply(WebKitScriptMessageReply* r, JSCContext* c)
        : reply(webkit_script_message_reply_ref(r)), context(c) {}
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;
    ~PendingReply() {
        auto finish = [r = reply, settled = answered] {
            if (!settled)
                webkit_script_message_reply_return_error_message(r, unanswered_error);
            webkit_script_message_reply_unref(r);
        };
        if (on_main_thread()) {
            finish();
        } else {
            post_to_main(finish);
        }
    }
    static constexpr const char* unanswered_error = "the command was dropped without an answer";
    WebKitScriptMessageReply* reply;
    MainThreadRef context;
    bool answered = false;  // main thread only
};

struct ViewData {
    WebViewSetup setup;
    WebKitWebView* view = nullptr;
};

// Every message is answered: with the result as a JSON text, or with the error text.
gboolean on_ipc(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                gpointer user_data) {
    auto* data = static_cast<ViewData*>(user_data);
    if (!jsc_value_is_string(value)) {
        webkit_script_message_reply_return_error_message(reply, "invalid IPC message: not a text");
        return TRUE;
    }
    gchar* text = jsc_value_to_string(value);
    std::string message(text);
    g_free(text);

    auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));
    auto answer = [pending](std::expected<std::string, std::string> result) {
        post_to_main([pending, result = std::move(result)] {
            pending->answered = true;
            if (result) {
                auto* context = static_cast<JSCContext*>(pending->context.get());
                JSCValue* answer = jsc_value_new_string(context, result->c_str());
                webkit_script_message_reply_return_value(pending->reply, answer);
                g_object_unref(answer);
            } else {
                webkit_script_message_reply_return_error_message(pending->reply,
                                                                 result.error().c_str());
            }
        });
    };
    data->setup.on_ipc_message(data->view, std::move(message), std::move(answer));
    return TRUE;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer user_data) {
    auto* data = static_cast<ViewData*>(user_data);
    if (event == WEBKIT_LOAD_COMMITTED && data->setup.on_page_replaced) {
        data->setup.on_page_replaced(view);
    }
    if (event == WEBKIT_LOAD_FINISHED && data->setup.on_page_loaded) {
        data->setup.on_page_loaded(view);
    }
}

}  // namespace

WebKitWebView* create_web_view(WebViewSetup setup) {
    WebKitWebContext* context = webkit_web_context_new();
    register_asset_scheme(context, setup.assets, setup.content_security_policy);

    WebKitUserContentManager* manager = webkit_user_content_manager_new();
    add_document_start_script(manager, injected_script());
    for (const std::string& script : setup.init_scripts) {
        if (!script.empty())
            add_document_start_script(manager, script);
    }

    auto* data = new ViewData{std::move(setup)};
    g_signal_connect(manager, "script-message-with-reply-received::ipc", G_CALLBACK(on_ipc), data);
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, "ipc", nullptr);
    install_test_hooks(manager);

    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                              "user-content-manager", manager, nullptr));
    data->view = view;
    g_object_unref(context);
    g_object_unref(manager);
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), data);
    g_object_set_data_full(G_OBJECT(view), "fotivela-view-data", data,
                           [](gpointer p) { delete static_cast<ViewData*>(p); });
    // Drawn without the GPU compositor: where the system's GL is a software rasteriser (Xvfb,
    // many virtual machines) it costs the web process about half of all memory and slows every
    // redraw (scripts/bench/shell-start.sh prints what it saves next to WebKit's default).
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    if (test_hooks_enabled()) {
        webkit_settings_set_enable_write_console_messages_to_stdout(
            webkit_web_view_get_settings(view), TRUE);
    }
    return view;
}

void load_asset_page(WebKitWebView* view, const std::string& page) {
    const std::string uri = std::string(asset_origin) + "/" + page;
    webkit_web_view_load_uri(view, uri.c_str());
}

void evaluate_script(WebKitWebView* view, const std::string& script) {
    webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()),
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
}

void evaluate_script(WebKitWebView* view, const std::string& script, std::function<void()> done) {
    webkit_web_view_evaluate_javascript(
        view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<std::function<void()>> done(static_cast<std::function<void()>*>(data));
            if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(
                    WEBKIT_WEB_VIEW(source), result, nullptr))
                g_object_unref(value);
            (*done)();
        },
        new std::function<void()>(std::move(done)));
}

}  // namespace fw::gtk
