// Runs provisioning in a process of its own, as the setup thread would, so that a test can kill
// it in the middle of any step: provision_host <program folder>. The data root and the fake
// programs' settings come from the environment; prints "ok" or "error <text>" at the end.

#include <cstdio>

#include "app/app_state.hpp"
#include "provision/provision_runtime.hpp"
#include "provision/resource_dir.hpp"
#include "test_support/fake_host.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: provision_host <program folder>\n", stderr);
        return 2;
    }
    test_support::FakeApp app;
    app.host->set_resource_dir(provision::find_resource_dir(argv[1]));
    app.states->manage<AppState>();
    auto result = provision::provision_runtime(app.handle);
    if (result)
        std::puts("ok");
    else
        std::printf("error %s\n", result.error().c_str());
    return result ? 0 : 1;
}
