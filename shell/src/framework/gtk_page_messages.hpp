#pragma once
// Hands a batch of dispatch messages to the page of a web view.

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace fw::gtk {

// `messages_json` is a JSON array of messages for `window.__FOTIVELA_IPC__.dispatch` (bytes that
// are not UTF-8 arrive as U+FFFD). The page dispatches them in order; one that throws does not keep
// the later ones from theirs (its error is rethrown on its own). `done` runs on the main thread
// once the page has dispatched them or the call failed.
void dispatch_messages(WebKitWebView* view, std::string messages_json, std::function<void()> done);

}  // namespace fw::gtk
