#pragma once
// One call of a named command from a page, and the dispatcher that the application installs.
// A call is answered once, with a JSON result or an error text; it may be kept and answered
// later (move it into a callback), and answers after the first are dropped.

#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/app_handle.hpp"

namespace fw {

// Where a call comes from: the window's label and the address of the page that made it.
struct CallOrigin {
    std::string window_label{};
    std::string page_url{};
    bool local = false;  // the page was served from the application's own assets
};

class CommandCall {
  public:
    using Answer = std::function<void(std::expected<std::string, std::string>)>;

    CommandCall(AppHandle app, std::string name, std::string args_json, CallOrigin origin,
                Answer answer)
        : app_(std::move(app)),
          name_(std::move(name)),
          args_json_(std::move(args_json)),
          origin_(std::move(origin)),
          answer_(std::make_shared<Answer>(std::move(answer))) {}

    const AppHandle& app() const { return app_; }
    const std::string& name() const { return name_; }
    // The arguments as a JSON object text ("{}" when the page sent none).
    const std::string& args_json() const { return args_json_; }
    const CallOrigin& origin() const { return origin_; }

    void resolve(std::string result_json) { finish(std::move(result_json)); }
    void reject(std::string error_text) { finish(std::unexpected(std::move(error_text))); }
    bool answered() const { return !answer_ || !*answer_; }

  private:
    void finish(std::expected<std::string, std::string> result) {
        if (answered())
            return;
        Answer answer = std::exchange(*answer_, nullptr);
        answer(std::move(result));
    }

    AppHandle app_;
    std::string name_;
    std::string args_json_;
    CallOrigin origin_;
    std::shared_ptr<Answer> answer_;
};

// Answers true when it handled the call (and then answers it, now or later); false lets the
// framework answer with its error for a command that nobody handles.
using CommandDispatcher = std::function<bool(CommandCall& call)>;

// The framework's answer to a call that nobody handled.
inline std::string command_not_found(std::string_view name) {
    return "command " + std::string(name) + " not found";
}

}  // namespace fw
