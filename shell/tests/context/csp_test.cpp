#include "context/csp.hpp"

#include <gtest/gtest.h>

namespace {

using fotivela::content_security_policy;
using fotivela::served_policy;

TEST(ContentSecurityPolicy, ConfiguredTextIsExact) {
    EXPECT_EQ(content_security_policy(),
              "default-src 'self'; img-src 'self' http://127.0.0.1:8765 data: blob:; connect-src "
              "'self' http://127.0.0.1:8765 ws://127.0.0.1:8765; style-src 'self' 'unsafe-inline'; "
              "worker-src 'self'");
}

TEST(ContentSecurityPolicy, ServedPolicyAdmitsOwnScriptsAndTheDigestsInOrder) {
    EXPECT_EQ(served_policy(content_security_policy(), {"'sha256-AAA='", "'sha256-BBB='"}, {}),
              "default-src 'self'; img-src 'self' http://127.0.0.1:8765 data: blob:; connect-src "
              "'self' http://127.0.0.1:8765 ws://127.0.0.1:8765; style-src 'self' 'unsafe-inline'; "
              "worker-src 'self'; script-src 'self' 'sha256-AAA=' 'sha256-BBB='");
}

TEST(ContentSecurityPolicy, ServedPolicyCases) {
    struct Case {
        const char* configured;
        std::vector<std::string> scripts;
        std::vector<std::string> page;
        const char* served;
    };
    for (const Case& c : std::initializer_list<Case>{
             // No digests at all: still a script-src, so the rule is the same with and without.
             {"default-src 'self'", {}, {}, "default-src 'self'; script-src 'self'"},
             // Page digests follow the script digests.
             {"default-src 'self'",
              {"'sha256-s'"},
              {"'sha256-p'"},
              "default-src 'self'; script-src 'self' 'sha256-s' 'sha256-p'"},
             // An existing script-src is extended in place, not duplicated.
             {"script-src 'self'; img-src data:",
              {"'sha256-s'"},
              {},
              "script-src 'self' 'sha256-s'; img-src data:"},
             // Without default-src the added directive holds only the digests.
             {"img-src data:", {"'sha256-s'"}, {}, "img-src data:; script-src 'sha256-s'"},
         }) {
        EXPECT_EQ(served_policy(c.configured, c.scripts, c.page), c.served) << c.configured;
    }
}

}  // namespace
