// The HTTP server: libmicrohttpd with a thread per connection, so that an event stream may
// wait for the next state in its own thread. Read-only: GET and HEAD, five fixed paths,
// nothing from disk.
#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "web/connections.h"
#include "web/feed.h"
#include "web/web.h"

namespace web {

namespace {

struct Server {
  MHD_Daemon* daemon = nullptr;
  std::atomic<bool> serving{false};
  Address address;
  int port = 0;
  int keepAliveMs = kKeepAliveMs;  // well inside the time-out
};

Server server;

// One event stream: what is left to send of the texts taken from the feed.
struct Stream {
  uint64_t sent = 0;  // the last state written
  bool started = false;
  std::string pending;
  size_t at = 0;
};

void AppendEvent(std::string& out, const Event& event) {
  out += "id: " + std::to_string(event.seq) + "\ndata: " + *event.json + "\n\n";
}

// Fills the stream's pending text: the newest state at once, then each one as it comes, and
// a ping when nothing came for a while (the page watches for it, and the time-out is kept).
void NextText(Stream& s) {
  s.pending.clear();
  s.at = 0;
  if (!s.started) {
    s.started = true;
    s.pending = "retry: 2000\n\n";
    if (s.sent != 0) {  // a stream that comes back: what it missed, as far as the ring goes
      for (const Event& event : EventsAfter(s.sent, 0)) {
        AppendEvent(s.pending, event);
        s.sent = event.seq;
      }
      return;
    }
    Event latest = LatestEvent();
    if (latest.seq != 0) {
      AppendEvent(s.pending, latest);
      s.sent = latest.seq;
    }
    return;
  }
  for (const Event& event : EventsAfter(s.sent, server.keepAliveMs)) {
    AppendEvent(s.pending, event);
    s.sent = event.seq;
  }
  if (s.pending.empty() && !FeedClosing()) s.pending = "event: ping\ndata: {}\n\n";
}

ssize_t ReadStream(void* cls, uint64_t, char* buffer, size_t max) {
  auto* s = static_cast<Stream*>(cls);
  if (s->at == s->pending.size()) NextText(*s);
  if (s->pending.empty()) return MHD_CONTENT_READER_END_OF_STREAM;
  size_t n = std::min(max, s->pending.size() - s->at);
  std::memcpy(buffer, s->pending.data() + s->at, n);
  s->at += n;
  return static_cast<ssize_t>(n);
}

void FreeStream(void* cls) {
  delete static_cast<Stream*>(cls);
}

MHD_Result Queue(MHD_Connection* connection, unsigned status, MHD_Response* response) {
  MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
  MHD_Result result = MHD_queue_response(connection, status, response);
  MHD_destroy_response(response);
  return result;
}

MHD_Result Text(MHD_Connection* connection, unsigned status, const std::string& body,
                const char* type) {
  MHD_Response* response = MHD_create_response_from_buffer(
      body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
  if (response == nullptr) return MHD_NO;
  MHD_add_response_header(response, "Content-Type", type);
  MHD_add_response_header(response, "Cache-Control", "no-store");
  if (status == MHD_HTTP_METHOD_NOT_ALLOWED)
    MHD_add_response_header(response, "Allow", "GET, HEAD");
  return Queue(connection, status, response);
}

MHD_Result State(MHD_Connection* connection) {
  Event latest = LatestEvent();
  std::string body = latest.seq != 0 ? *latest.json : "{}";
  MHD_Response* response = MHD_create_response_from_buffer(
      body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
  if (response == nullptr) return MHD_NO;
  MHD_add_response_header(response, "Content-Type", "application/json");
  MHD_add_response_header(response, "Cache-Control", "no-store");
  MHD_add_response_header(response, "Access-Control-Allow-Origin", "*");
  return Queue(connection, MHD_HTTP_OK, response);
}

MHD_Result Events(MHD_Connection* connection) {
  auto* stream = new Stream;
  // A page that comes back after a short break continues where it left off.
  const char* last = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Last-Event-ID");
  uint64_t newest = LatestEvent().seq;
  if (last != nullptr) {
    uint64_t id = std::strtoull(last, nullptr, 10);
    if (id <= newest) stream->sent = id;
  }
  MHD_Response* response =
      MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 4096, ReadStream, stream, FreeStream);
  if (response == nullptr) {
    delete stream;
    return MHD_NO;
  }
  MHD_add_response_header(response, "Content-Type", "text/event-stream");
  MHD_add_response_header(response, "Cache-Control", "no-store");
  MHD_add_response_header(response, "Access-Control-Allow-Origin", "*");
  return Queue(connection, MHD_HTTP_OK, response);
}

// The page with the newest state in its script, so that it shows the race before the
// stream has said anything. "</" cannot end the script inside JSON as "<\/".
std::string PageWithState() {
  std::string page = Page();
  Event latest = LatestEvent();
  static const std::string kMark = "/*STATE*/null";
  size_t at = page.find(kMark);
  if (latest.seq == 0 || at == std::string::npos) return page;
  std::string json = *latest.json;
  for (size_t p = json.find("</"); p != std::string::npos; p = json.find("</", p + 3)) {
    json.insert(p + 1, "\\");
  }
  return page.replace(at, kMark.size(), json);
}

MHD_Result Answer(void*, MHD_Connection* connection, const char* url, const char* method,
                  const char*, const char*, size_t*, void**) {
  NoteRequestAnswered(connection);
  bool get = std::strcmp(method, MHD_HTTP_METHOD_GET) == 0;
  if (!get && std::strcmp(method, MHD_HTTP_METHOD_HEAD) != 0) {
    return Text(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "GET and HEAD only\n",
                "text/plain; charset=utf-8");
  }
  std::string path = url;
  if (path == "/")
    return Text(connection, MHD_HTTP_OK, PageWithState(), "text/html; charset=utf-8");
  if (path == "/api/state") return State(connection);
  if (path == "/events") return Events(connection);
  if (path == "/results") {
    std::shared_ptr<const std::string> text = ResultsText();
    return Text(connection, MHD_HTTP_OK, ResultsPage(text.get()), "text/html; charset=utf-8");
  }
  if (path == "/results.txt") {
    std::shared_ptr<const std::string> text = ResultsText();
    if (text == nullptr)
      return Text(connection, MHD_HTTP_NOT_FOUND, "no results yet\n", "text/plain; charset=utf-8");
    return Text(connection, MHD_HTTP_OK, *text, "text/plain; charset=utf-8");
  }
  return Text(connection, MHD_HTTP_NOT_FOUND, "not found\n", "text/plain; charset=utf-8");
}

// The socket address to listen on, as the command line gave it.
bool SocketAddress(const Address& address, sockaddr_storage& out, std::string& error) {
  std::memset(&out, 0, sizeof out);
  if (address.v6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&out);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(static_cast<uint16_t>(address.port));
    if (inet_pton(AF_INET6, address.host.c_str(), &in6->sin6_addr) == 1) return true;
  } else {
    auto* in = reinterpret_cast<sockaddr_in*>(&out);
    in->sin_family = AF_INET;
    in->sin_port = htons(static_cast<uint16_t>(address.port));
    if (inet_pton(AF_INET, address.host.c_str(), &in->sin_addr) == 1) return true;
  }
  error = "not a numeric address: " + address.host;
  return false;
}

}  // namespace

bool StartServer(const Address& address, std::string& error, int timeoutSeconds) {
  if (server.daemon != nullptr) StopServer();
  sockaddr_storage socket{};
  if (!SocketAddress(address, socket, error)) return false;
  unsigned flags = MHD_USE_THREAD_PER_CONNECTION | MHD_USE_POLL_INTERNAL_THREAD;
  if (address.v6) flags |= MHD_USE_IPv6;
  server.keepAliveMs = std::min(kKeepAliveMs, timeoutSeconds * 1000 / 3);
  OpenFeed();
  OpenDoor(timeoutSeconds * 1000);
  server.daemon = MHD_start_daemon(
      flags, static_cast<uint16_t>(address.port), AdmitConnection, nullptr, Answer, nullptr,
      MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&socket), MHD_OPTION_CONNECTION_LIMIT,
      static_cast<unsigned>(kMaxConnections), MHD_OPTION_PER_IP_CONNECTION_LIMIT,
      static_cast<unsigned>(kPerAddress), MHD_OPTION_CONNECTION_TIMEOUT,
      static_cast<unsigned>(timeoutSeconds), MHD_OPTION_NOTIFY_CONNECTION, NoteConnection, nullptr,
      MHD_OPTION_NOTIFY_COMPLETED, NoteRequestDone, nullptr, MHD_OPTION_END);
  if (server.daemon == nullptr) {
    CloseDoor();
    CloseFeed();
    error = "cannot listen on " + (address.v6 ? "[" + address.host + "]" : address.host) + ":" +
            std::to_string(address.port) + " (in use, or not an address of this machine)";
    return false;
  }
  const MHD_DaemonInfo* info = MHD_get_daemon_info(server.daemon, MHD_DAEMON_INFO_BIND_PORT);
  server.port = info != nullptr ? info->port : address.port;
  server.address = address;
  server.serving = true;
  return true;
}

void StopServer() {
  if (server.daemon == nullptr) return;
  server.serving = false;
  CloseFeed();  // event streams waiting for a state end now
  MHD_stop_daemon(server.daemon);
  CloseDoor();
  server.daemon = nullptr;
  server.port = 0;
}

bool Serving() {
  return server.serving;
}

int BoundPort() {
  return server.port;
}

std::string PageAddress() {
  return ShownAddress(server.address, server.port);
}

}  // namespace web
