// The --web address: numeric only, so that the program binds exactly where it was told.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <charconv>
#include <string>

#include "web/web.h"

namespace web {

// Only a literal address of the chosen family passes, so a host name fails. The buffer fits either
// family.
static bool Numeric(const std::string& host, bool v6) {
  unsigned char buffer[sizeof(in6_addr)];
  return inet_pton(v6 ? AF_INET6 : AF_INET, host.c_str(), buffer) == 1;
}

// The whole text must be a number from 0 to 65535: "80x" and "-1" fail, and port is left untouched
// on failure.
static bool ParsePort(std::string_view text, int& port) {
  int value = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) {
    return false;
  }
  port = value;
  return true;
}

// Empty text keeps the Address defaults. A leading bracket means IPv6, so "[::1]:8080" gives host
// "::1" and port 8080. Otherwise the last colon splits host from port, which makes an unbracketed
// IPv6 address fail. An empty host keeps the default host.
bool ParseAddress(std::string_view text, Address& address, std::string& error) {
  address = Address{};
  if (text.empty()) return true;
  std::string_view host = text, port;
  if (text.front() == '[') {
    size_t close = text.find(']');
    if (close == std::string_view::npos || (close + 1 < text.size() && text[close + 1] != ':')) {
      error = "an IPv6 address goes in brackets: [::1]:8080";
      return false;
    }
    host = text.substr(1, close - 1);
    port = close + 1 < text.size() ? text.substr(close + 2) : std::string_view();
    address.v6 = true;
  } else if (size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  if (!host.empty()) address.host = std::string(host);
  // Checked with the family the brackets chose, so an IPv4 address inside brackets fails.
  if (!Numeric(address.host, address.v6)) {
    error = "not a numeric address: " + std::string(host);
    return false;
  }
  // Also rejects "host:" and "[::1]:", whose empty port would otherwise pass.
  if (text.back() == ':' || (!port.empty() && !ParsePort(port, address.port))) {
    error = "not a port (0-65535): " + std::string(port);
    return false;
  }
  return true;
}

// The first address of an interface that is up and not the loopback, for a server that
// listens on all of them: the one a phone on the club network can reach.
static std::string OwnAddress() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return "";
  std::string found;
  // Stops at the first match in the order getifaddrs lists the interfaces, and only IPv4 counts.
  // The result is empty when none matches or the list cannot be read.
  for (ifaddrs* a = list; a != nullptr && found.empty(); a = a->ifa_next) {
    if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
    if ((a->ifa_flags & IFF_UP) == 0 || (a->ifa_flags & IFF_LOOPBACK) != 0) continue;
    char text[INET_ADDRSTRLEN];
    auto* in = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr) found = text;
  }
  freeifaddrs(list);
  return found;
}

std::string ShownAddress(const Address& address, int port) {
  std::string host = address.host;
  if (!address.v6 && host == "0.0.0.0") {
    std::string own = OwnAddress();
    if (!own.empty()) host = own;
  }
  if (address.v6) host = "[" + host + "]";
  return "http://" + host + ":" + std::to_string(port) + "/";
}

}  // namespace web
