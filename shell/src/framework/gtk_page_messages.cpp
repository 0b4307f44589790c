#include "framework/gtk_page_messages.hpp"

#include <memory>

namespace fw::gtk {
namespace {

// The same function body for every batch, so the page compiles it once; the batch comes as its
// argument `messages`, a string for the page's JSON parser. A script per batch with the text
// inside a literal made the page scan, copy and keep every batch's source.
constexpr const char* kDispatchBody =
    "const ipc = window.__FOTIVELA_IPC__;"
    "for (const m of JSON.parse(messages))"
    " try { ipc.dispatch(m); } catch (e) { setTimeout(() => { throw e; }); }";

}  // namespace

void dispatch_messages(WebKitWebView* view, std::string messages_json, std::function<void()> done) {
    GVariantBuilder arguments;
    g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
    const auto size = static_cast<gssize>(messages_json.size());
    // A text that is not UTF-8 would be no string for the page: its bad bytes become U+FFFD.
    gchar* text = g_utf8_validate_len(messages_json.data(), messages_json.size(), nullptr)
                      ? g_strndup(messages_json.data(), messages_json.size())
                      : g_utf8_make_valid(messages_json.data(), size);
    g_variant_builder_add(&arguments, "{sv}", "messages", g_variant_new_take_string(text));
    // Our own reference, given back below: the call only borrows the arguments, and a floating
    // one that it never sank would keep every batch's text.
    GVariant* owned = g_variant_ref_sink(g_variant_builder_end(&arguments));
    webkit_web_view_call_async_javascript_function(
        view, kDispatchBody, -1, owned, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<std::function<void()>> done(static_cast<std::function<void()>*>(data));
            if (JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
                    WEBKIT_WEB_VIEW(source), result, nullptr))
                g_object_unref(value);
            (*done)();
        },
        new std::function<void()>(std::move(done)));
    g_variant_unref(owned);
}

}  // namespace fw::gtk
