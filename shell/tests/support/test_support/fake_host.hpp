#pragma once
// A stand-in for the running application behind fw::AppHandle: it records every emitted event,
// answers a resource folder and a version chosen by the test, and can be told to fail emits.

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/app_handle.hpp"
#include "framework/state_registry.hpp"

namespace test_support {

struct EmittedEvent {
    std::string event;
    std::string payload;
    bool operator==(const EmittedEvent&) const = default;
};

class FakeHost final : public fw::AppHandle::Host {
  public:
    bool emit(std::string_view event, std::string_view payload_json) override;
    std::expected<std::filesystem::path, std::string> resource_dir() const override;
    std::string version() const override;

    // A copy of the events emitted so far, in the order of the emits.
    std::vector<EmittedEvent> events() const;
    // Called inside every emit, before it is recorded (e.g. to look at the state at that moment).
    void on_emit(std::function<void(const EmittedEvent&)> hook);

    void set_emit_succeeds(bool succeeds);
    void set_resource_dir(std::expected<std::filesystem::path, std::string> dir);
    void set_version(std::string version);

  private:
    mutable std::mutex mutex_;
    std::vector<EmittedEvent> events_;
    std::function<void(const EmittedEvent&)> hook_;
    bool emit_succeeds_ = true;
    std::expected<std::filesystem::path, std::string> resource_dir_ =
        std::unexpected(std::string("no resource folder in this test"));
    std::string version_ = "1.4.0";
};

// A handle over a fresh host and a fresh state registry.
struct FakeApp {
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
    std::shared_ptr<fw::StateRegistry> states = std::make_shared<fw::StateRegistry>();
    fw::AppHandle handle{host, states};
};

}  // namespace test_support
