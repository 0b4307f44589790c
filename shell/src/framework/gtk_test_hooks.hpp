#pragma once
// Test hooks of the web view, off unless both variables are set:
//   FOTIVELA_TEST_SCRIPT  a JavaScript file injected into every page at document start, after
//                         the framework's own scripts;
//   FOTIVELA_TEST_REPORT  a file that receives, one line each, the texts the page posts with
//                         window.webkit.messageHandlers.testReport.postMessage(text).
// Console messages then also go to standard output.

#include <webkit2/webkit2.h>

namespace fw::gtk {

bool test_hooks_enabled();
void install_test_hooks(WebKitUserContentManager* manager);

}  // namespace fw::gtk
