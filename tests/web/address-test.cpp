// The --web address: where the server may listen, and what the status line shows.
#include <gtest/gtest.h>

#include <string>

#include "web/web.h"

namespace {

TEST(WebAddress, FormsThatAreTaken) {
  struct Case {
    const char* text;
    const char* host;
    int port;
    bool v6;
  };
  const Case kCases[] = {
      {"", "0.0.0.0", 8080, false},
      {"127.0.0.1:8080", "127.0.0.1", 8080, false},
      {"192.168.1.20", "192.168.1.20", 8080, false},
      {":9000", "0.0.0.0", 9000, false},
      {"127.0.0.1:0", "127.0.0.1", 0, false},
      {"[::1]:8081", "::1", 8081, true},
      {"[::]", "::", 8080, true},
  };
  for (const Case& c : kCases) {
    web::Address address;
    std::string error;
    ASSERT_TRUE(web::ParseAddress(c.text, address, error)) << c.text << ": " << error;
    EXPECT_EQ(address.host, c.host) << c.text;
    EXPECT_EQ(address.port, c.port) << c.text;
    EXPECT_EQ(address.v6, c.v6) << c.text;
  }
}

// Names are not looked up: the server binds exactly where it was told, or not at all.
TEST(WebAddress, FormsThatAreRefused) {
  for (const char* text :
       {"localhost:8080", "example.org", "1.2.3.4:", "1.2.3.4:65536", "1.2.3.4:-1", "1.2.3.4:80x",
        "::1", "[::1", "[::1]8080", "1.2.3:80", "256.1.1.1:80", "[127.0.0.1]:80"}) {
    web::Address address;
    std::string error;
    EXPECT_FALSE(web::ParseAddress(text, address, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(WebAddress, TheStatusLineShowsWhereABrowserFindsThePage) {
  web::Address address;
  std::string error;
  ASSERT_TRUE(web::ParseAddress("127.0.0.1:8080", address, error));
  EXPECT_EQ(web::ShownAddress(address, 8080), "http://127.0.0.1:8080/");
  ASSERT_TRUE(web::ParseAddress("[::1]:9000", address, error));
  EXPECT_EQ(web::ShownAddress(address, 9000), "http://[::1]:9000/");
  // All addresses: this machine's own address in the network, never 127.0.0.1.
  ASSERT_TRUE(web::ParseAddress("", address, error));
  std::string shown = web::ShownAddress(address, 8080);
  EXPECT_EQ(shown.find("http://127."), std::string::npos) << shown;
  EXPECT_EQ(shown.substr(shown.size() - 6), ":8080/") << shown;
}

}  // namespace
