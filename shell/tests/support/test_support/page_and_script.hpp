#pragma once
// The assets of a small application on the framework alone (the window tests' probes, the
// benches): "/index.html" and the one script it loads.

#include <optional>
#include <string>
#include <string_view>

#include "framework/host_config.hpp"

namespace test_support {

class PageAndScript final : public fw::AssetProvider {
  public:
    PageAndScript(std::string page, std::string script_path, std::string script)
        : page_(std::move(page)),
          script_path_(std::move(script_path)),
          script_(std::move(script)) {}

    std::optional<fw::Asset> find(std::string_view path) const override {
        if (path == "/index.html")
            return fw::Asset{page_, "text/html; charset=utf-8"};
        if (path == script_path_)
            return fw::Asset{script_, "text/javascript; charset=utf-8"};
        return std::nullopt;
    }

  private:
    std::string page_, script_path_, script_;
};

}  // namespace test_support
