// bare_webview <address> <script>: one GTK window with a default web view on <address>, and
// <script> injected at document start with a message handler "testReport" whose messages are
// printed to standard output, one per line. The reference the shell's start is measured against.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

void on_report(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    gchar* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
    std::printf("%s\n", text);
    std::fflush(stdout);
    g_free(text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bare_webview <address> <script>\n");
        return 2;
    }
    gtk_init(&argc, &argv);
    std::ifstream in(argv[2], std::ios::binary);
    std::stringstream script;
    script << in.rdbuf();

    WebKitUserContentManager* manager = webkit_user_content_manager_new();
    WebKitUserScript* user_script =
        webkit_user_script_new(script.str().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, user_script);
    webkit_user_script_unref(user_script);
    g_signal_connect(manager, "script-message-received::testReport", G_CALLBACK(on_report),
                     nullptr);
    webkit_user_content_manager_register_script_message_handler(manager, "testReport");

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1480, 940);
    GtkWidget* view = webkit_web_view_new_with_user_content_manager(manager);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
