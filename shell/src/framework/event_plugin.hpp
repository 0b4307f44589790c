#pragma once
// The framework's event family: plugin:event|listen {event, handler} → listener id and
// plugin:event|unlisten {event, eventId} → null.

#include <memory>

#include "framework/event_listeners.hpp"
#include "framework/plugin.hpp"

namespace fw {

class EventPlugin final : public Plugin {
  public:
    explicit EventPlugin(std::shared_ptr<EventListeners> listeners)
        : listeners_(std::move(listeners)) {}
    std::string family() const override { return "event"; }
    bool handle(std::string_view command, CommandCall& call) override;

  private:
    std::shared_ptr<EventListeners> listeners_;
};

}  // namespace fw
