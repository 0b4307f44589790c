// Stands in for the virtual environment's interpreter in tests.
//   -c CODE                              shape "check" (the RAW reader check), scripted
//   -m fotivela.cli serve --port PORT    shape "serve": runs the scripted actions; a rule with
//       "exit" ends there. Otherwise, with FOTIVELA_DEMO_BACKEND naming the demo backend's
//       server script (tools/demo-backend/server.js), it becomes `node SCRIPT --port PORT`; else it
//       writes a line to its log every 200 ms until it is terminated, and with FOTIVELA_FAKE_HTTP
//       set it answers GET /api/health on 127.0.0.1:PORT meanwhile.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#endif

#include "script.hpp"

#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

// Appends the line feed and flushes at once, so whoever reads the pipe or log sees each line as
// soon as it is written, even if the process is killed right after.
void log_line(std::FILE* stream, const std::string& text) {
    std::fputs((text + "\n").c_str(), stream);
    std::fflush(stream);
}

#ifndef _WIN32
int listen_on(int port) {
    // SOCK_CLOEXEC keeps the listening descriptor out of any program started by exec, and
    // SO_REUSEADDR lets a port that an ended run just released be bound again.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
        log_line(stderr, "Port " + std::to_string(port) + " nicht verfügbar");
        ::close(fd);
        // On a failed bind or listen the reason is logged to stderr and -1 is returned, which
        // makes serve fall back to the plain sleeping heartbeat.
        return -1;
    }
    return fd;
}

// Reads only up to the end of the headers, or until EOF or a read error, and never reads a body;
// it then sends one response with Connection: close, and the caller closes the socket.
void answer(int client) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::read(client, buffer, sizeof buffer);
        if (n <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    std::string cors =
        "Access-Control-Allow-Origin: *\r\nAccess-Control-Allow-Headers: *\r\n"
        "Access-Control-Allow-Methods: GET, POST, OPTIONS\r\nConnection: close\r\n";
    std::string response;
    // A CORS preflight for any path gets 204 with the CORS headers, so a browser page on another
    // origin may go on to call the health endpoint.
    if (request.starts_with("OPTIONS ")) {
        response = "HTTP/1.1 204 No Content\r\n" + cors + "\r\n";
    } else if (request.starts_with("GET /api/health ")) {
        std::string body = "{\"status\":\"ok\"}";
        // Content-Length is the body size, here 15 bytes for {"status":"ok"}.
        response = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\n" + cors + "\r\n" + body;
    } else {
        response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n" + cors + "\r\n";
    }
    ::write(client, response.data(), response.size());
    // Logs only the request line; if no CRLF arrived, find gives npos and the whole request text
    // is logged.
    log_line(stdout, "Anfrage: " + request.substr(0, request.find("\r\n")));
}
#endif

// Never returns: the process ends only when it is terminated from outside.
[[noreturn]] void serve(int port) {
    log_line(stdout, "Backend gestartet auf Port " + std::to_string(port) + " (pid " +
                         std::to_string(::getpid()) + ")");
    log_line(stderr, "Backend schreibt auch auf stderr");
#ifndef _WIN32
    // Without FOTIVELA_FAKE_HTTP no socket is opened and server stays -1.
    int server = std::getenv("FOTIVELA_FAKE_HTTP") ? listen_on(port) : -1;
#endif
    for (long beat = 1;; ++beat) {
#ifndef _WIN32
        if (server >= 0) {
            pollfd p{server, POLLIN, 0};
            // The poll timeout of 200 ms doubles as the heartbeat interval while the socket is
            // open.
            if (::poll(&p, 1, 200) > 0) {
                int client = ::accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
                if (client >= 0) {
                    answer(client);
                    ::close(client);
                }
                // continue still runs ++beat, so a beat that served a request is never logged and
                // the numbers in the log can skip.
                continue;
            }
        } else
#endif
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        log_line(stdout, "Backend läuft " + std::to_string(beat));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must come first, so a relaunched family member on Windows neither records an invocation nor
    // runs the script.
    fake::run_if_family_member(argc, argv);
    fake::record_invocation(argc, argv);
    auto args = fake::arguments(argc, argv);
    // Any -c invocation, whatever its code, is the "check" shape.
    if (!args.empty() && args[0] == "-c")
        return fake::run_script("check").exit_code;
    // Exactly five arguments match; an extra or missing one falls through to "other".
    if (args.size() == 5 && args[0] == "-m" && args[1] == "fotivela.cli" && args[2] == "serve" &&
        args[3] == "--port") {
        auto outcome = fake::run_script("serve");
        if (outcome.exit_given)
            return outcome.exit_code;
        int port = std::stoi(args[4]);
#ifndef _WIN32
        // execlp replaces this process with node, passing the port text exactly as received; the
        // lines after it run only if the exec failed.
        if (const char* demo = std::getenv("FOTIVELA_DEMO_BACKEND")) {
            ::execlp("node", "node", demo, "--port", args[4].c_str(), static_cast<char*>(nullptr));
            log_line(stderr, "node konnte nicht gestartet werden");
            // 127 is the exit code shells use for a command that could not be run.
            return 127;
        }
#endif
        serve(port);
    }
    // Every command line that matched no known shape runs the "other" rule.
    return fake::run_script("other").exit_code;
}
