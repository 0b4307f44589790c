// bare_webview <folder> <script> [never]: the reference the shell's start and memory are
// measured against. One GTK window of the shell's size with a default web view that shows the
// files of <folder> under the custom scheme bare://localhost/ (so root-relative paths and module
// scripts load as in the shell), and <script> injected at document start with a message handler
// "testReport" whose messages are printed to standard output, one per line. With "never" the
// view draws without hardware acceleration (as the shell's framework does); otherwise with
// WebKit's default policy.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// ok reports whether the input stream was still good after reading; a file that cannot be opened
// sets it false and gives an empty string, while an empty file gives true.
std::string read_file(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    ok = static_cast<bool>(in);
    return bytes.str();
}

const char* mime_type_of(const std::string& path) {
    // True when path ends in suffix; the length check keeps compare from starting before the
    // beginning of path.
    const auto ends = [&](const char* suffix) {
        const std::size_t n = std::strlen(suffix);
        return path.size() >= n && path.compare(path.size() - n, n, suffix) == 0;
    };
    // Matched on the suffix alone; the text types carry charset=utf-8, and anything unmatched is
    // served as application/octet-stream.
    if (ends(".html"))
        return "text/html; charset=utf-8";
    if (ends(".js"))
        return "text/javascript; charset=utf-8";
    if (ends(".css"))
        return "text/css; charset=utf-8";
    if (ends(".svg"))
        return "image/svg+xml";
    if (ends(".png"))
        return "image/png";
    if (ends(".json"))
        return "application/json";
    if (ends(".woff2"))
        return "font/woff2";
    return "application/octet-stream";
}

void serve(WebKitURISchemeRequest* request, gpointer folder_ptr) {
    const auto* folder = static_cast<const std::string*>(folder_ptr);
    std::string path = webkit_uri_scheme_request_get_path(request);
    // The empty path and the root both map to /index.html, the page main loads at start.
    if (path.empty() || path == "/")
        path = "/index.html";
    // A path containing ".." is answered as not found without reading the disk, so no request
    // reaches outside the folder through a parent step.
    bool ok = path.find("..") == std::string::npos;
    std::string body = ok ? read_file(*folder + path, ok) : std::string();
    if (!ok) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    // The body is copied into a GBytes and served from a memory stream; the local references are
    // dropped once the request is finished.
    GBytes* data = g_bytes_new(body.data(), body.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(data);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
    webkit_uri_scheme_response_set_content_type(response, mime_type_of(path));
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_bytes_unref(data);
    g_object_unref(response);
    g_object_unref(stream);
}

// Each message posted to window.webkit.messageHandlers.testReport is turned into text and printed
// on its own line; flushing right away lets a process reading the pipe see it at once.
void on_report(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    gchar* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
    std::printf("%s\n", text);
    std::fflush(stdout);
    g_free(text);
}

}  // namespace

int main(int argc, char** argv) {
    // Accepts two or three arguments with the third only "never"; any other form prints usage and
    // exits with 2.
    if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "never") != 0)) {
        std::fprintf(stderr, "usage: bare_webview <folder> <script> [never]\n");
        return 2;
    }
    gtk_init(&argc, &argv);
    bool read_ok = false;
    // The script is read once up front; an unreadable file ends with code 2 before any window is
    // made.
    const std::string script = read_file(argv[2], read_ok);
    if (!read_ok) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    auto* folder = new std::string(argv[1]);

    WebKitWebContext* context = webkit_web_context_new();
    webkit_web_context_register_uri_scheme(context, "bare", serve, folder, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, "bare");
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "bare");

    WebKitUserContentManager* manager = webkit_user_content_manager_new();
    // Injected into the top frame only, at document start, so it runs before the page's own
    // scripts.
    WebKitUserScript* user_script =
        webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, user_script);
    webkit_user_script_unref(user_script);
    g_signal_connect(manager, "script-message-received::testReport", G_CALLBACK(on_report),
                     nullptr);
    // Registering the name "testReport" is what makes window.webkit.messageHandlers.testReport
    // exist in the page and route messages to on_report.
    webkit_user_content_manager_register_script_message_handler(manager, "testReport");

    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                              "user-content-manager", manager, nullptr));
    if (argc == 4) {
        webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                         WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1480, 940);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    // Closing the window stops gtk_main, after which main returns 0.
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    webkit_web_view_load_uri(view, "bare://localhost/index.html");
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
