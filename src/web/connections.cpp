// The connection bookkeeping behind the server's limits. libmicrohttpd only knows a gap
// between bytes as a time-out, so a client that sends a header byte now and then would keep
// its place for ever; the warden shuts such a socket down at its deadline. It keeps its own
// duplicate of each socket, so a number the kernel hands out again is never shut by mistake.
#include "web/connections.h"

#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "web/web.h"

namespace web {

namespace {

using Clock = std::chrono::steady_clock;

struct Entry {
  std::string address;
  int fd = -1;          // our duplicate of the socket
  bool waiting = true;  // a request is on its way in
  Clock::time_point deadline;
};

struct Door {
  std::mutex lock;
  std::condition_variable wake;
  std::map<std::string, int> held;  // connections by peer address
  std::set<Entry*> entries;
  int total = 0;
  int deadlineMs = kTimeoutSeconds * 1000;
  bool closing = false;
  std::thread warden;
};

Door door;

// The peer's address bytes, the port left out: every connection from one device counts.
std::string AddressKey(const sockaddr* address) {
  if (address == nullptr) return "";
  if (address->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    return std::string(reinterpret_cast<const char*>(&in->sin_addr), sizeof in->sin_addr);
  }
  if (address->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
    return std::string(reinterpret_cast<const char*>(&in6->sin6_addr), sizeof in6->sin6_addr);
  }
  return "";
}

bool Admissible(const std::string& key) {
  auto at = door.held.find(key);
  int held = at == door.held.end() ? 0 : at->second;
  if (door.total >= kMaxConnections || held >= kPerAddress) return false;
  return held == 0 || door.total < kMaxConnections - kReserved;
}

Entry* EntryOf(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  return info != nullptr ? static_cast<Entry*>(info->socket_context) : nullptr;
}

void Started(MHD_Connection* connection, void** context) {
  const MHD_ConnectionInfo* peer =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  const MHD_ConnectionInfo* socket =
      MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  auto* entry = new Entry;
  entry->address = AddressKey(peer != nullptr ? peer->client_addr : nullptr);
  if (socket != nullptr) {
    int size = kSendBuffer;
    setsockopt(socket->connect_fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    entry->fd = dup(socket->connect_fd);
  }
  *context = entry;
  std::lock_guard<std::mutex> hold(door.lock);
  entry->deadline = Clock::now() + std::chrono::milliseconds(door.deadlineMs);
  door.entries.insert(entry);
  ++door.held[entry->address];
  ++door.total;
  door.wake.notify_one();
}

void Closed(void** context) {
  auto* entry = static_cast<Entry*>(*context);
  if (entry == nullptr) return;
  {
    std::lock_guard<std::mutex> hold(door.lock);
    door.entries.erase(entry);
    if (--door.held[entry->address] <= 0) door.held.erase(entry->address);
    --door.total;
  }
  if (entry->fd >= 0) close(entry->fd);
  delete entry;
  *context = nullptr;
}

// Waits for the earliest deadline of a request still coming in and shuts its socket; the
// connection's own thread then sees the end and closes it.
void Watch() {
  std::unique_lock<std::mutex> hold(door.lock);
  while (!door.closing) {
    Clock::time_point now = Clock::now(), next = Clock::time_point::max();
    for (Entry* entry : door.entries) {
      if (!entry->waiting) continue;
      if (entry->deadline <= now) {
        if (entry->fd >= 0) shutdown(entry->fd, SHUT_RDWR);
        entry->waiting = false;
      } else {
        next = std::min(next, entry->deadline);
      }
    }
    if (next == Clock::time_point::max()) {
      door.wake.wait(hold);
    } else {
      door.wake.wait_until(hold, next);
    }
  }
}

}  // namespace

MHD_Result AdmitConnection(void*, const sockaddr* address, socklen_t) {
  std::lock_guard<std::mutex> hold(door.lock);
  return Admissible(AddressKey(address)) ? MHD_YES : MHD_NO;
}

void NoteConnection(void*, MHD_Connection* connection, void** context,
                    MHD_ConnectionNotificationCode code) {
  if (code == MHD_CONNECTION_NOTIFY_STARTED) {
    Started(connection, context);
  } else {
    Closed(context);
  }
}

void NoteRequestAnswered(MHD_Connection* connection) {
  Entry* entry = EntryOf(connection);
  if (entry == nullptr) return;
  std::lock_guard<std::mutex> hold(door.lock);
  entry->waiting = false;
}

// A kept-alive connection waits for its next request under a new deadline.
void NoteRequestDone(void*, MHD_Connection* connection, void**, MHD_RequestTerminationCode) {
  Entry* entry = EntryOf(connection);
  if (entry == nullptr) return;
  std::lock_guard<std::mutex> hold(door.lock);
  entry->waiting = true;
  entry->deadline = Clock::now() + std::chrono::milliseconds(door.deadlineMs);
  door.wake.notify_one();
}

void OpenDoor(int deadlineMs) {
  std::lock_guard<std::mutex> hold(door.lock);
  door.deadlineMs = deadlineMs;
  door.closing = false;
  if (!door.warden.joinable()) door.warden = std::thread(Watch);
}

void CloseDoor() {
  {
    std::lock_guard<std::mutex> hold(door.lock);
    door.closing = true;
  }
  door.wake.notify_one();
  if (door.warden.joinable()) door.warden.join();
}

int OpenConnections() {
  std::lock_guard<std::mutex> hold(door.lock);
  return door.total;
}

}  // namespace web
