// A tiny HTTP/1.0 server on 127.0.0.1 for tests: one thread, one canned answer per path.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace lm::test {

// Listens on a loopback port from the constructor on, while a worker thread takes one connection
// at a time, reads the request head, looks its path up in the answers and sends the stored bytes
// as they are. The answers are fixed before the thread starts, so only the stop flag is shared
// while it runs, and that is atomic. A path with no entry gets a 404.
class HttpTestServer {
 public:
  // Answers: path -> raw response (status line, headers, body). An empty answer never replies.
  explicit HttpTestServer(std::map<std::string, std::string> answers) : answers_(std::move(answers)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one, so tests can run side by side; getsockname then
    // reads back which it was.
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~HttpTestServer() {
    // The order matters: the flag ends the loop, which wakes at least every 50 ms when idle, and
    // the socket closes only once the thread no longer uses it.
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

  static std::string ok(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
  }
  static std::string redirect(const std::string& to) {
    return "HTTP/1.0 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\n\r\n";
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::string req;
      char buf[2048];
      while (req.find("\r\n\r\n") == std::string::npos) {
        pollfd q{c, POLLIN, 0};
        if (::poll(&q, 1, 1000) <= 0) break;
        ssize_t n = ::read(c, buf, sizeof buf);
        if (n <= 0) break;
        req.append(buf, static_cast<std::size_t>(n));
      }
      std::string path;
      auto sp = req.find(' ');
      // For "GET /a HTTP/1.0" the spaces are at 3 and 6, so this takes 2 characters from 4: "/a".
      // A query string stays part of the key.
      if (sp != std::string::npos) path = req.substr(sp + 1, req.find(' ', sp + 1) - sp - 1);
      auto it = answers_.find(path);
      std::string answer = it == answers_.end() ? "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n" : it->second;
      // The only thread waits here, so later connections get no answer either.
      if (answer.empty()) {  // a server that never answers: hold the connection until stopped
        while (!stop_) ::usleep(20000);
      } else {
        std::size_t sent = 0;
        while (sent < answer.size()) {
          // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE
          // that would end the test program.
          ssize_t n = ::send(c, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
          if (n <= 0) break;
          sent += static_cast<std::size_t>(n);
        }
      }
      ::close(c);
    }
  }
  std::map<std::string, std::string> answers_;
  int fd_ = -1, port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace lm::test
