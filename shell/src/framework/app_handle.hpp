#pragma once
// The part of the desktop framework that the shell's logic sees: managed state keyed by type,
// events to the page, and what the application knows about itself. No window-system header may
// be included from here; the GTK host and the test double both implement AppHandle::Host.

#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "framework/state_registry.hpp"

namespace fw {

class AppHandle {
  public:
    // What a running application (or a test double) provides behind the handle.
    struct Host {
        virtual ~Host() = default;
        // Sends `payload_json` (a complete JSON text) to every page listener of `event`.
        // Callable from any thread; returns false when the event could not be delivered.
        virtual bool emit(std::string_view event, std::string_view payload_json) = 0;
        // The installation's resource folder, or an error text saying what was tried.
        virtual std::expected<std::filesystem::path, std::string> resource_dir() const = 0;
        // The application version of the package information (set by project() in CMakeLists.txt).
        virtual std::string version() const = 0;
    };

    AppHandle(std::shared_ptr<Host> host, std::shared_ptr<StateRegistry> states)
        : host_(std::move(host)), states_(std::move(states)) {}

    // The managed value of type T; a fatal error (see framework/fatal.hpp) when none is managed.
    template <class T>
    T& state() const {
        return states_->get<T>();
    }

    bool emit(std::string_view event, std::string_view payload_json) const {
        return host_->emit(event, payload_json);
    }
    std::expected<std::filesystem::path, std::string> resource_dir() const {
        return host_->resource_dir();
    }
    std::string version() const { return host_->version(); }

  private:
    std::shared_ptr<Host> host_;
    std::shared_ptr<StateRegistry> states_;
};

}  // namespace fw
