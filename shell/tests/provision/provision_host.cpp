// Runs provisioning in a process of its own, as the setup thread would, so that a test can kill
// it in the middle of any step: provision_host <program folder> <result file>. The data root and
// the fake programs' settings come from the environment; writes "ok" or "error <text>" to the
// result file at the end.

#include <cstdio>
#include <string>

#include "provision/provision_runtime.hpp"
#include "provision/resource_dir.hpp"
#include "state/app_state.hpp"
#include "test_support/fake_host.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: provision_host <program folder> <result file>\n", stderr);
        return 2;
    }
    test_support::FakeApp app;
    app.host->set_resource_dir(provision::find_resource_dir(argv[1]));
    app.states->manage<AppState>();
    auto result = provision::provision_runtime(app.handle);
    if (std::FILE* out = std::fopen(argv[2], "wb")) {
        std::fputs(result ? "ok" : ("error " + result.error()).c_str(), out);
        std::fclose(out);
    }
    return result ? 0 : 1;
}
