#pragma once
// The secret of the running process that only the injected script holds. Every message that the
// script posts starts with it; a message without it comes from some other document (a page of
// another origin that is being replaced, a frame) and is refused before anything else is done.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

class IpcSecret {
  public:
    // 32 bytes of the system's random source as 64 lowercase hex digits.
    static std::expected<IpcSecret, std::string> generate();
    explicit IpcSecret(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    // The message after the secret; nothing when it does not start with it. Compares in a time
    // that does not depend on where the first difference is.
    std::optional<std::string_view> open(std::string_view message) const;

  private:
    std::string text_;
};

}  // namespace fw
