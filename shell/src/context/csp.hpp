#pragma once
// The content-security policy of the pages served from the embedded assets.

#include <string>
#include <string_view>
#include <vector>

namespace fotivela {

// The configured policy: default-src, img-src, connect-src, style-src and worker-src, in this
// order.
std::string content_security_policy();

// The policy sent with a served page: `configured` plus the scripts it admits. A policy without
// a script-src gets one that starts with default-src's sources (so the page's own scripts stay
// allowed), followed by the script digests and the page's own digests.
std::string served_policy(std::string_view configured,
                          const std::vector<std::string>& script_digests,
                          const std::vector<std::string>& page_digests);

}  // namespace fotivela
