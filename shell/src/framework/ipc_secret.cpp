/*
 * Makes the per-process IPC secret from the operating system's random source and checks that a
 * message starts with it: fill_random draws 32 bytes, generate turns them into hex text, and open
 * strips that text from the front of a message.
 */
#ifdef _WIN32
#define _CRT_RAND_S  // declares rand_s; must come before the first system header
#endif
#include "framework/ipc_secret.hpp"

#include <array>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <stdlib.h>
#else
#include <sys/random.h>
#endif

#include "os/os_error.hpp"

namespace fw {
namespace {

constexpr std::size_t kSecretBytes = 32;

std::expected<void, std::string> fill_random(std::array<unsigned char, kSecretBytes>& bytes) {
#ifdef _WIN32
    // rand_s yields four bytes per call, and 32 is a multiple of four, so eight copies fill the
    // array exactly.
    for (std::size_t i = 0; i < bytes.size(); i += sizeof(unsigned int)) {
        unsigned int value = 0;
        if (rand_s(&value) != 0)
            return std::unexpected(std::string("the system's random source failed"));
        std::memcpy(bytes.data() + i, &value, sizeof value);
    }
#else
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // getrandom may return fewer bytes than asked, so the loop resumes at the filled offset;
        // an interrupted call is retried.
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::unexpected("the system's random source failed: " + os::last_error_text());
        }
        filled += static_cast<std::size_t>(got);
    }
#endif
    return {};
}

}  // namespace

std::expected<IpcSecret, std::string> IpcSecret::generate() {
    std::array<unsigned char, kSecretBytes> bytes{};
    if (auto filled = fill_random(bytes); !filled)
        return std::unexpected(filled.error());
    constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char b : bytes) {
        // The high nibble comes first: byte 0xa7 becomes "a7", giving 64 characters for 32 bytes.
        text += digits[b >> 4];
        text += digits[b & 0xf];
    }
    return IpcSecret(std::move(text));
}

std::optional<std::string_view> IpcSecret::open(std::string_view message) const {
    // An empty secret refuses every message. With secret "ab", "abXYZ" gives "XYZ", a view into
    // the caller's message that is valid only while that text lives.
    if (text_.empty() || message.size() < text_.size())
        return std::nullopt;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < text_.size(); ++i)
        difference |= static_cast<unsigned char>(message[i] ^ text_[i]);
    if (difference != 0)
        return std::nullopt;
    return message.substr(text_.size());
}

}  // namespace fw
