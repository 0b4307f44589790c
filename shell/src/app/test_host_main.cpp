// The shell with the web view's test hooks (framework/test_hooks.hpp): what the window tests
// start. The shipped program is main.cpp alone.
#include "app/run.hpp"
#include "framework/test_hooks.hpp"

int main() {
    fw::enable_test_hooks();
    app::run();
}
