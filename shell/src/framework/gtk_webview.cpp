#include "framework/gtk_webview.hpp"

#include "framework/command_router.hpp"
#include "framework/fatal.hpp"
#include "framework/gtk_main_thread.hpp"
#include "framework/gtk_scheme.hpp"
#include "framework/injected_script.hpp"
#include "framework/ipc_secret.hpp"

namespace fw::gtk {
namespace {

WebViewHook web_view_hook = nullptr;

// The framework's scripts go only into the top frame of the application's own pages.
void add_document_start_script(WebKitUserContentManager* manager, const std::string& source) {
    const std::string own_pages = std::string(kAssetOrigin) + "/*";
    const gchar* const allow_list[] = {own_pages.c_str(), nullptr};
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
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
                webkit_script_message_reply_return_error_message(r, kUnansweredError);
            webkit_script_message_reply_unref(r);
        };
        if (on_main_thread()) {
            finish();
        } else {
            post_to_main(finish);
        }
    }
    static constexpr const char* kUnansweredError = "the command was dropped without an answer";
    WebKitScriptMessageReply* reply;
    MainThreadRef context;
    bool answered = false;  // main thread only
};

struct ViewData {
    WebViewSetup setup;
    IpcSecret secret;
    WebKitWebView* view = nullptr;
};

// A text of the JavaScript context, converted to UTF-8; nothing when it is no text.
std::optional<std::string> text_of(JSCValue* value) {
    if (value == nullptr || !jsc_value_is_string(value))
        return std::nullopt;
    GBytes* bytes = jsc_value_to_string_as_bytes(value);
    gsize size = 0;
    const auto* chars = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    std::string text(chars != nullptr ? chars : "", size);
    g_bytes_unref(bytes);
    return text;
}

// The first `units` UTF-16 units of a message and its length in units, read without converting
// all of it: converting a 200 MB text alone holds the main thread for seconds. The value lives in
// the handler's own JavaScript context, which no page script can change.
struct MessageHead {
    std::string head;
    double units = 0;
};
std::optional<MessageHead> head_of(JSCValue* value, std::size_t units) {
    JSCValue* length = jsc_value_object_get_property(value, "length");
    const double total =
        length != nullptr && jsc_value_is_number(length) ? jsc_value_to_double(length) : -1;
    if (length != nullptr)
        g_object_unref(length);
    if (total < 0)
        return std::nullopt;
    JSCValue* slice = jsc_value_object_invoke_method(value, "slice", G_TYPE_INT, 0, G_TYPE_INT,
                                                     static_cast<int>(units), G_TYPE_NONE);
    std::optional<std::string> head = text_of(slice);
    if (slice != nullptr)
        g_object_unref(slice);
    if (!head)
        return std::nullopt;
    return MessageHead{std::move(*head), total};
}

// The web view takes an error as a C string, which would end at the first NUL of a text that
// quotes the page's input: such a character is written out instead.
std::string whole_error_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\0')
            out += "\\u0000";
        else
            out += c;
    }
    return out;
}

// Every message is answered: with the result as a JSON text, or with the error text. One that
// does not start with the secret is answered before anything of it is read, and one that is too
// long for the router is answered before it is converted.
gboolean on_ipc(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                gpointer user_data) {
    auto* data = static_cast<ViewData*>(user_data);
    const std::size_t secret_units = data->secret.text().size();  // hex digits: one unit each
    std::optional<MessageHead> head =
        jsc_value_is_string(value) ? head_of(value, secret_units) : std::nullopt;
    if (!head || !data->secret.open(head->head)) {
        webkit_script_message_reply_return_error_message(reply, kRefusedMessage);
        return TRUE;
    }
    // A UTF-16 unit is at least one byte of UTF-8.
    if (head->units - static_cast<double>(secret_units) >
        static_cast<double>(kMaxIpcMessageBytes)) {
        webkit_script_message_reply_return_error_message(reply, ipc_message_too_large().c_str());
        return TRUE;
    }
    std::optional<std::string> message = text_of(value);
    if (!message || !data->secret.open(*message)) {
        webkit_script_message_reply_return_error_message(reply, kRefusedMessage);
        return TRUE;
    }
    message->erase(0, secret_units);

    auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));
    auto answer = [pending](std::expected<std::string, std::string> result) {
        post_to_main([pending, result = std::move(result)] {
            pending->answered = true;
            if (result) {
                auto* context = static_cast<JSCContext*>(pending->context.get());
                GBytes* bytes = g_bytes_new(result->data(), result->size());
                JSCValue* answer = jsc_value_new_string_from_bytes(context, bytes);
                g_bytes_unref(bytes);
                webkit_script_message_reply_return_value(pending->reply, answer);
                g_object_unref(answer);
            } else {
                webkit_script_message_reply_return_error_message(
                    pending->reply, whole_error_text(result.error()).c_str());
            }
        });
    };
    data->setup.on_ipc_message(data->view, std::move(*message), std::move(answer));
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

// The window shows only the application's own pages (and those the application lets in):
// every other navigation of the page or a frame, redirects included, and every new window is
// refused.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer user_data) {
    const auto* data = static_cast<const ViewData*>(user_data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
        return FALSE;
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const bool allowed = is_asset_url(uri) || (uri != nullptr && data->setup.allow_navigation &&
                                               data->setup.allow_navigation(uri));
    if (allowed)
        webkit_policy_decision_use(decision);
    else
        webkit_policy_decision_ignore(decision);
    return TRUE;
}

}  // namespace

void set_web_view_hook(WebViewHook hook) {
    web_view_hook = hook;
}

WebKitWebView* create_web_view(WebViewSetup setup) {
    auto secret = IpcSecret::generate();
    if (!secret)
        fatal("cannot make the IPC secret: " + secret.error());

    WebKitWebContext* context = webkit_web_context_new();
    register_asset_scheme(context, setup.assets, setup.content_security_policy);

    WebKitUserContentManager* manager = webkit_user_content_manager_new();
    add_document_start_script(manager, injected_script(secret->text()));
    for (const std::string& script : setup.init_scripts) {
        if (!script.empty())
            add_document_start_script(manager, script);
    }

    auto* data = new ViewData{std::move(setup), std::move(*secret)};
    g_signal_connect(manager, "script-message-with-reply-received::ipc", G_CALLBACK(on_ipc), data);
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, "ipc", nullptr);

    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                              "user-content-manager", manager, nullptr));
    data->view = view;
    g_object_unref(context);
    g_object_unref(manager);
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), data);
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), data);
    g_object_set_data_full(G_OBJECT(view), "fotivela-view-data", data,
                           [](gpointer p) { delete static_cast<ViewData*>(p); });
    // Drawn without the GPU compositor: where the system's GL is a software rasteriser (Xvfb,
    // many virtual machines) it costs the web process about half of all memory and slows every
    // redraw (scripts/bench/shell-start.sh prints what it saves next to WebKit's default).
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    if (web_view_hook != nullptr)
        web_view_hook(view);
    return view;
}

void load_asset_page(WebKitWebView* view, const std::string& page) {
    const std::string uri = std::string(kAssetOrigin) + "/" + page;
    webkit_web_view_load_uri(view, uri.c_str());
}

}  // namespace fw::gtk
