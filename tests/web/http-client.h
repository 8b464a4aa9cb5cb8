// A plain HTTP/1.1 client over a loopback socket, for looking at the server byte by byte:
// requests with any method, responses read with a time-out, event streams read event by
// event, and sockets that are opened and then never read.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace webtest {

class Socket {
 public:
  // from: the loopback address the client speaks from ("127.0.0.2"; empty: the kernel's choice),
  // so that one machine can be several devices.
  explicit Socket(int port, int receiveBuffer = 0, const char* from = nullptr) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0) setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(int));
    if (from != nullptr) {
      sockaddr_in source{};
      source.sin_family = AF_INET;
      inet_pton(AF_INET, from, &source.sin_addr);
      if (bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) Close();
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      Close();
  }
  ~Socket() { Close(); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  bool Open() const { return fd_ >= 0; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  bool Send(const std::string& text) {
    return Open() &&
           send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }
  bool Request(const std::string& method, const std::string& path) {
    return Send(method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  }
  // Reads what comes within ms; false when the peer closed (or nothing can come).
  bool ReadFor(int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (Open()) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return true;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return true;
      char buffer[8192];
      ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        closed_ = true;
        return false;
      }
      received_.append(buffer, static_cast<size_t>(n));
    }
    return false;
  }
  // Reads until text has arrived, the peer closed, or ms ran out.
  bool ReadUntil(const std::string& text, int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (received_.find(text) == std::string::npos) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadFor(static_cast<int>(std::min<long>(left.count(), 50)))) {
        return received_.find(text) != std::string::npos;
      }
    }
    return true;
  }
  const std::string& Received() const { return received_; }
  bool PeerClosed() const { return closed_; }
  // The body, its chunks joined (streams come chunked); a chunk not yet whole is left out.
  std::string Body() const {
    size_t end = received_.find("\r\n\r\n");
    if (end == std::string::npos) return "";
    std::string raw = received_.substr(end + 4);
    if (Header("Transfer-Encoding") != "chunked") return raw;
    std::string body;
    size_t at = 0;
    while (at < raw.size()) {
      size_t line = raw.find("\r\n", at);
      if (line == std::string::npos) break;
      size_t size = std::stoul(raw.substr(at, line - at), nullptr, 16);
      if (size == 0 || line + 2 + size > raw.size()) break;
      body += raw.substr(line + 2, size);
      at = line + 2 + size + 2;
    }
    return body;
  }
  int Status() const {
    if (received_.rfind("HTTP/1.1 ", 0) != 0) return 0;
    return std::stoi(received_.substr(9, 3));
  }
  std::string Header(const std::string& name) const {
    std::string head = received_.substr(0, received_.find("\r\n\r\n"));
    size_t at = head.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    at += name.size() + 4;
    return head.substr(at, head.find("\r\n", at) - at);
  }

 private:
  int fd_ = -1;
  bool closed_ = false;
  std::string received_;
};

// The events of a stream as they stand in the text: id and data of each "message" event,
// without the pings.
struct SseEvent {
  long id = 0;
  std::string data;
};

inline std::vector<SseEvent> ParseEvents(const std::string& body) {
  std::vector<SseEvent> events;
  size_t at = 0;
  while (true) {
    size_t end = body.find("\n\n", at);
    if (end == std::string::npos) break;
    std::string block = body.substr(at, end - at);
    at = end + 2;
    SseEvent e;
    bool named = false;
    size_t line = 0;
    while (line < block.size()) {
      size_t next = block.find('\n', line);
      if (next == std::string::npos) next = block.size();
      std::string text = block.substr(line, next - line);
      if (text.rfind("id: ", 0) == 0) e.id = std::stol(text.substr(4));
      if (text.rfind("data: ", 0) == 0) e.data = text.substr(6);
      if (text.rfind("event: ", 0) == 0) named = true;
      line = next + 1;
    }
    if (!named && !e.data.empty()) events.push_back(e);
  }
  return events;
}

// A number field of a flat JSON text after the given key, from position from; -1 when absent.
inline long JsonNumber(const std::string& json, const std::string& key, size_t from = 0) {
  size_t at = json.find("\"" + key + "\":", from);
  if (at == std::string::npos) return -1;
  at += key.size() + 3;
  if (json.compare(at, 4, "null") == 0) return -1;
  return std::stol(json.substr(at));
}

}  // namespace webtest
