#pragma once
// The web view of one window: its own web context with the asset scheme, the injected object
// with the process's IPC secret, the IPC message handler "ipc" with replies, and the navigation
// policy that keeps the window on the application's own pages.

#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/command_handler.hpp"
#include "framework/host_config.hpp"

namespace fw::gtk {

struct WebViewSetup {
    std::shared_ptr<const AssetProvider> assets;
    std::string content_security_policy;
    std::vector<std::string> init_scripts;  // after the framework's own object
    // A page posted `message`; `answer` may be called later and from any thread.
    std::function<void(WebKitWebView* view, std::string message, CommandCall::Answer answer)>
        on_ipc_message;
    std::function<void(WebKitWebView* view)> on_page_replaced;  // a new page was committed
    std::function<void(WebKitWebView* view)> on_page_loaded;
    // Top-level addresses outside the assets that the window may show; empty: none.
    std::function<bool(std::string_view url)> allow_navigation;
};

// The answer to a message that does not carry the secret.
inline constexpr const char* kRefusedMessage =
    "IPC message refused: it does not come from the application's page";

// Called with every new view after the framework's own set-up (the test host's hooks).
using WebViewHook = void (*)(WebKitWebView* view);
void set_web_view_hook(WebViewHook hook);

// Creates the view; `setup` is kept for the life of the view.
WebKitWebView* create_web_view(WebViewSetup setup);

// Loads a start page of the assets ("index.html").
void load_asset_page(WebKitWebView* view, const std::string& page);

}  // namespace fw::gtk
