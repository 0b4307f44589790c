#pragma once
// The test host's hooks of the web view (only the test host links them; the shipped program has
// none). Off unless both variables are set:
//   FOTIVELA_TEST_SCRIPT  a JavaScript file injected into the top frame of every page at document
//                         start, after the framework's own scripts;
//   FOTIVELA_TEST_REPORT  a file that receives, one line each, the texts the page posts with
//                         window.webkit.messageHandlers.testReport.postMessage(text).
// Console messages then also go to standard output.

namespace fw {

// Call before the application is built.
void enable_test_hooks();

}  // namespace fw
