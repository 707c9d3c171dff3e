#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "tests/modules/analytics/support/silent_server.h"

namespace testsupport {

// A web server on loopback that answers every request badly, in one of the ways that a broken or hostile server
// does, so that a service can show that its start goes on as for an offline player.
class HostileServer {
public:
    enum class Behaviour {
        NeverAnswers,  // takes the request and never says a word
        ClosesEarly,   // promises a body and hangs up in the middle of it
        HugeBody,      // streams a body without end (until the client stops reading)
        DeepBody,      // a 200 with a short body of JSON nested tens of thousands deep
    };
    static constexpr Behaviour kEveryBehaviour[] = {Behaviour::NeverAnswers, Behaviour::ClosesEarly,
                                                    Behaviour::HugeBody, Behaviour::DeepBody};
    static const char* Name(Behaviour behaviour) {
        switch (behaviour) {
            case Behaviour::NeverAnswers: return "never answers";
            case Behaviour::ClosesEarly: return "closes early";
            case Behaviour::HugeBody: return "huge body";
            case Behaviour::DeepBody: return "deep body";
        }
        return "";
    }

    explicit HostileServer(Behaviour behaviour) : behaviour_(behaviour) {
        thread_ = std::thread([this] { Serve(); });
    }
    ~HostileServer() {
        stop_ = true;
        thread_.join();
        for (const int connection : held_) ::close(connection);
    }
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    std::string Url() const { return listener_.Url(); }

    // 30,000 levels: the depth at which building the value overflowed the stack under the address sanitizer; the
    // text stays well inside every service's body limit.
    static std::string DeepJson() {
        constexpr std::size_t kDepth = 30'000;
        return R"({"status": )" + std::string(kDepth, '[') + std::string(kDepth, ']') + "}";
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{listener_.socket(), POLLIN, 0};
            if (::poll(&waiting, 1, 10) <= 0) continue;
            const int connection = ::accept(listener_.socket(), nullptr, nullptr);
            if (connection < 0) continue;
            ReadRequest(connection);
            Answer(connection);
        }
    }

    // Reads up to the end of the request's headers, and whatever of its body came with them.
    static void ReadRequest(int connection) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const auto got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
    }

    void Answer(int connection) {
        switch (behaviour_) {
            case Behaviour::NeverAnswers: held_.push_back(connection); return;
            case Behaviour::ClosesEarly:
                Send(connection, "HTTP/1.1 200 OK\r\nContent-Length: 4000\r\n\r\n{\"sta");
                break;
            case Behaviour::HugeBody: {
                Send(connection, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n[");
                const std::string chunk(64 * 1024, '1');
                // At most 64 MiB: far past every limit, and a bound on the test if a limit is missing.
                for (int sent = 0; sent < 1024 && !stop_ && Send(connection, chunk); ++sent) {
                }
                break;
            }
            case Behaviour::DeepBody: {
                const std::string body = DeepJson();
                Send(connection, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                     std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                break;
            }
        }
        ::close(connection);
    }

    // Writes all of the text unless the client hangs up or the server stops, whichever comes first.
    bool Send(int connection, const std::string& text) {
        std::size_t sent = 0;
        while (sent < text.size()) {
            pollfd writable{connection, POLLOUT, 0};
            if (stop_) return false;
            if (::poll(&writable, 1, 10) <= 0) continue;
            const auto wrote = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (wrote <= 0) return false;
            sent += static_cast<std::size_t>(wrote);
        }
        return true;
    }

    Behaviour behaviour_;
    SilentServer listener_;
    std::atomic<bool> stop_{false};
    std::vector<int> held_;
    std::thread thread_;
};

}  // namespace testsupport
