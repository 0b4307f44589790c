/*
 * Serves the app's assets under its own URI scheme. register_asset_scheme gives serve a SchemeData
 * that the web context owns and frees; serve answers a path only when the URL starts with the
 * asset origin and the path is absolute, and 404s otherwise. respond sends each body with the
 * policy the provider picks for that path, plus nosniff and no-store, and sends no body for HEAD.
 */
#include "framework/gtk_scheme.hpp"

#include <libsoup/soup.h>

#include <cstring>
#include <string_view>

namespace fw::gtk {
namespace {

struct SchemeData {
    std::shared_ptr<const AssetProvider> assets;
    std::string policy;
};

// Every response carries the policy, errors included: an error page is a document of our
// origin too, and without the policy a frame showing one would run inline script and string
// evaluation beside the page's bridge. A HEAD request gets the headers without the body.
void respond(WebKitURISchemeRequest* request, int status, const char* reason, std::string body,
             const std::string& mime_type, const std::string& policy) {
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    // The method is compared without regard to case, and a null method counts as GET.
    if (method != nullptr && g_ascii_strcasecmp(method, "HEAD") == 0)
        body.clear();
    // The body moves into a heap string that the GBytes owns; the free function deletes it when
    // the last reference to the bytes goes.
    auto* bytes = new std::string(std::move(body));
    GBytes* data = g_bytes_new_with_free_func(
        bytes->data(), bytes->size(), [](gpointer p) { delete static_cast<std::string*>(p); },
        bytes);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(data);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(data)));
    webkit_uri_scheme_response_set_status(response, status, reason);
    webkit_uri_scheme_response_set_content_type(response, mime_type.c_str());

    // set_http_headers replaces every header, the content type included, and takes them over.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_replace(headers, "Content-Type", mime_type.c_str());
    soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
    soup_message_headers_replace(headers, "Cache-Control", "no-store");
    // An empty policy sends no Content-Security-Policy header at all.
    if (!policy.empty())
        soup_message_headers_replace(headers, "Content-Security-Policy", policy.c_str());
    webkit_uri_scheme_response_set_http_headers(response, headers);

    webkit_uri_scheme_request_finish_with_response(request, response);
    // Drops only this function's own references, once the request has been finished.
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(data);
}

void serve(WebKitURISchemeRequest* request, gpointer user_data) {
    const auto* scheme = static_cast<const SchemeData*>(user_data);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    const char* path = webkit_uri_scheme_request_get_path(request);
    // A URL of another origin, or a path that is null or relative, never reaches the asset lookup.
    const bool own_path = is_asset_url(uri) && path != nullptr && path[0] == '/';
    // Paths that are not the scheme's own still get a policy, the one chosen for "/", for their
    // 404 page.
    const std::string policy =
        scheme->assets->content_security_policy(own_path ? path : "/", scheme->policy);
    std::optional<Asset> asset = own_path ? scheme->assets->find(path) : std::nullopt;
    if (!asset) {
        respond(request, 404, "Not Found", "not found", "text/plain; charset=utf-8", policy);
        return;
    }
    respond(request, 200, "OK", std::move(asset->body), asset->mime_type, policy);
}

}  // namespace

bool is_asset_url(const char* url) {
    if (url == nullptr)
        return false;
    const std::string_view text(url);
    // The trailing slash makes an origin that only begins with the asset origin's text fail the
    // test.
    const std::string origin = std::string(kAssetOrigin) + "/";
    return text.starts_with(origin);
}

void register_asset_scheme(WebKitWebContext* context, std::shared_ptr<const AssetProvider> assets,
                           std::string content_security_policy) {
    // The context owns the data from here on and deletes it through the destroy notify.
    auto* data = new SchemeData{std::move(assets), std::move(content_security_policy)};
    webkit_web_context_register_uri_scheme(context, kAssetScheme, serve, data,
                                           [](gpointer p) { delete static_cast<SchemeData*>(p); });
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    // Marked secure so its pages count as a secure context, and CORS-enabled so requests to the
    // scheme may use CORS.
    webkit_security_manager_register_uri_scheme_as_secure(security, kAssetScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAssetScheme);
}

}  // namespace fw::gtk
