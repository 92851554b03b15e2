// Hostile load for the sandbox benchmark: keeps IDLE connections open that never send a byte and SLOW
// clients that send one header byte every 3 s, reconnecting whichever the server closes, for SECONDS
// seconds, then exits. Idle connections are spread over 127.0.0.2..127.0.0.11 (one address alone
// would only meet its per-address cap); slow clients come from 127.0.0.12.
//   sandbox-hostile-clients PORT IDLE SLOW SECONDS
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Connect(int port, const std::string& from) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct Client {
    int fd = -1;
    std::string from;
    bool slow = false;
    size_t sent = 0;
    std::chrono::steady_clock::time_point next;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: sandbox-hostile-clients PORT IDLE SLOW SECONDS\n");
        return 2;
    }
    int port = std::atoi(argv[1]), idle = std::atoi(argv[2]), slow = std::atoi(argv[3]);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[4]));
    const std::string header =
        "POST /overseas_game_service/api/game/start HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: "
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
    std::vector<Client> clients;
    for (int i = 0; i < idle; ++i)
        clients.push_back({-1, "127.0.0." + std::to_string(2 + i % 10), false, 0, {}});
    for (int i = 0; i < slow; ++i) clients.push_back({-1, "127.0.0.12", true, 0, {}});
    long reconnects = 0;
    while (std::chrono::steady_clock::now() < end) {
        auto now = std::chrono::steady_clock::now();
        std::vector<pollfd> fds;
        for (Client& c : clients) {
            if (c.fd < 0) {
                c.fd = Connect(port, c.from);
                c.sent = 0;
                c.next = now;
                ++reconnects;
            }
            if (c.fd >= 0 && c.slow && now >= c.next) {
                char byte = header[c.sent % header.size()];
                if (::send(c.fd, &byte, 1, MSG_NOSIGNAL) == 1) ++c.sent;
                c.next = now + std::chrono::seconds(3);
            }
            fds.push_back({c.fd, POLLIN, 0});
        }
        ::poll(fds.data(), fds.size(), 100);
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[512];
            if (::recv(fds[i].fd, buf, sizeof buf, MSG_DONTWAIT) <= 0) {  // closed by the server
                ::close(clients[i].fd);
                clients[i].fd = -1;
            }
        }
    }
    std::printf("hostile clients: %d idle, %d slow, %ld connections opened\n", idle, slow, reconnects);
    return 0;
}
