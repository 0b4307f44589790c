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

void respond(WebKitURISchemeRequest* request, int status, const char* reason, std::string body,
             const std::string& mime_type, const std::string* policy) {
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
    if (policy != nullptr && !policy->empty()) {
        soup_message_headers_replace(headers, "Content-Security-Policy", policy->c_str());
    }
    webkit_uri_scheme_response_set_http_headers(response, headers);

    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(data);
}

void serve(WebKitURISchemeRequest* request, gpointer user_data) {
    const auto* scheme = static_cast<const SchemeData*>(user_data);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    const char* path = webkit_uri_scheme_request_get_path(request);
    if (!is_asset_url(uri) || path == nullptr || path[0] != '/') {
        respond(request, 404, "Not Found", "not found", "text/plain; charset=utf-8", nullptr);
        return;
    }
    std::optional<Asset> asset = scheme->assets->find(path);
    if (!asset) {
        respond(request, 404, "Not Found", "not found", "text/plain; charset=utf-8", nullptr);
        return;
    }
    const std::string policy = scheme->assets->content_security_policy(path, scheme->policy);
    respond(request, 200, "OK", std::move(asset->body), asset->mime_type, &policy);
}

}  // namespace

bool is_asset_url(const char* url) {
    if (url == nullptr)
        return false;
    const std::string_view text(url);
    const std::string origin = std::string(kAssetOrigin) + "/";
    return text.starts_with(origin);
}

void register_asset_scheme(WebKitWebContext* context, std::shared_ptr<const AssetProvider> assets,
                           std::string content_security_policy) {
    auto* data = new SchemeData{std::move(assets), std::move(content_security_policy)};
    webkit_web_context_register_uri_scheme(context, kAssetScheme, serve, data,
                                           [](gpointer p) { delete static_cast<SchemeData*>(p); });
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, kAssetScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAssetScheme);
}

}  // namespace fw::gtk
