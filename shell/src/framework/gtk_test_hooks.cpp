/*
 * Installs optional test instrumentation into new web views. enable_test_hooks registers install
 * as the view hook, so install runs at the end of create_web_view, after the framework's scripts
 * are added. When both variables are set, install injects the test script into the top frame of
 * every page, with no origin allow list. It also routes testReport messages to on_report, which
 * appends each posted text as one line of the report file. The report path is heap-owned by the
 * signal connection and freed when that connection goes away.
 */
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/gtk_webview.hpp"
#include "framework/test_hooks.hpp"

namespace fw {
namespace {

// An empty value counts as unset, so FOTIVELA_TEST_SCRIPT= leaves the hooks off.
const char* env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

void on_report(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer user_data) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    gchar* text = jsc_value_to_string(value);
    const auto* path = static_cast<const std::string*>(user_data);
    std::ofstream out(*path, std::ios::binary | std::ios::app);
    out << text << '\n';
    g_free(text);
}

void install(WebKitWebView* view) {
    if (env("FOTIVELA_TEST_SCRIPT") == nullptr || env("FOTIVELA_TEST_REPORT") == nullptr)
        return;
    webkit_settings_set_enable_write_console_messages_to_stdout(webkit_web_view_get_settings(view),
                                                                TRUE);
    WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
    std::ifstream in(env("FOTIVELA_TEST_SCRIPT"), std::ios::binary);
    std::stringstream source;
    source << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "test hooks: cannot read %s\n", env("FOTIVELA_TEST_SCRIPT"));
        return;
    }
    WebKitUserScript* script =
        webkit_user_script_new(source.str().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);

    auto* path = new std::string(env("FOTIVELA_TEST_REPORT"));
    g_signal_connect_data(
        manager, "script-message-received::testReport", G_CALLBACK(on_report), path,
        [](gpointer p, GClosure*) { delete static_cast<std::string*>(p); }, GConnectFlags(0));
    webkit_user_content_manager_register_script_message_handler(manager, "testReport");
}

}  // namespace

void enable_test_hooks() {
    gtk::set_web_view_hook(&install);
}

}  // namespace fw
