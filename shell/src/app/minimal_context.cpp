/*
 * Builds a fixed application context with one window and one page held as a string constant. The
 * page is served by a provider that answers only /index.html, and the command filter admits only
 * the event listen and unlisten commands from local calls of the main window.
 */
#include "app/minimal_context.hpp"

#include <memory>

namespace {

constexpr const char* start_page = R"HTML(<!doctype html>
<html lang="de">
<head>
<meta charset="UTF-8">
<meta name="viewport" content="width=device-width, initial-scale=1.0">
<title>Fotivela</title>
</head>
<body style="margin:0;background:#121316;color:#ececef;font-family:sans-serif">
<div id="root"><p style="padding:2rem">Fotivela startet …</p></div>
</body>
</html>
)HTML";

class EmbeddedPages final : public fw::AssetProvider {
  public:
    std::optional<fw::Asset> find(std::string_view path) const override {
        // Only an exact match is answered: "/", "index.html" and "/index.html?x" all return
        // nothing.
        if (path == "/index.html")
            return fw::Asset{start_page, "text/html; charset=utf-8"};
        return std::nullopt;
    }
};

}  // namespace

fw::AppContext build_minimal_context() {
    return {
        .product_name = "Fotivela",
        .version = "1.4.0",
        .identifier = "ch.fotivela.app",
        .windows = {{
            .label = "main",
            .title = "Fotivela",
            .inner_size = {1480, 940},
            .min_inner_size = fw::Size{1100, 700},
            .start_page = "index.html",
            .resizable = true,
        }},
        .content_security_policy =
            "default-src 'self'; connect-src 'self' http://127.0.0.1:8765 ws://127.0.0.1:8765; "
            "style-src 'self' 'unsafe-inline'",
        .assets = std::make_shared<EmbeddedPages>(),
        .allow_command =
            [](const fw::CallOrigin& origin, std::string_view command) {
                // All three conditions must hold, so a call that is not local, or that comes from
                // another window label, is refused whatever the command.
                return origin.local && origin.window_label == "main" &&
                       (command == "plugin:event|listen" || command == "plugin:event|unlisten");
            },
    };
}
