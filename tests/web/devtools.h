// Just enough of the browser's debugging protocol for the page tests: a WebSocket to one tab
// (text frames, masked as a client must), commands by id, and the answer to each.
#pragma once

#include <cstdint>
#include <string>

#include "http-client.h"

namespace webtest {

class DevTools {
 public:
  // The first page tab of the browser whose debugging endpoint listens on port.
  explicit DevTools(int port) : socket_(port) {
    Socket list(port);
    if (!list.Open()) return;
    list.Send("GET /json/list HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    list.ReadFor(2000);
    std::string text = list.Received();
    size_t at = text.find("/devtools/page/");
    if (at == std::string::npos) return;
    std::string path = text.substr(at, text.find('"', at) - at);
    socket_.Send(
        "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
        "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: a2FydmVsb24tdGVzdC1rZXk=\r\nSec-WebSocket-Version: 13\r\n\r\n");
    open_ = socket_.ReadUntil("\r\n\r\n", 5000) && socket_.Received().rfind("HTTP/1.1 101", 0) == 0;
    read_ = socket_.Received().find("\r\n\r\n") + 4;
  }
  bool Open() const { return open_; }

  // Sends the command and returns the answer's text (empty when none came within ms).
  std::string Call(const std::string& method, const std::string& params, int ms = 20000) {
    const int id = ++id_;
    Frame("{\"id\":" + std::to_string(id) + ",\"method\":\"" + method + "\",\"params\":" + params +
          "}");
    const std::string mark = "{\"id\":" + std::to_string(id) + ",";
    for (std::string message; Message(message, ms);) {
      if (message.rfind(mark, 0) == 0) return message;
    }
    return "";
  }

  // The string a script expression gives (the expression must give a string).
  std::string Evaluate(const std::string& expression) {
    std::string answer =
        Call("Runtime.evaluate", "{\"expression\":" + Quote(expression) +
                                     ",\"returnByValue\":true,\"awaitPromise\":true}");
    size_t at = answer.find("\"value\":\"");
    if (at == std::string::npos) return "no value: " + answer.substr(0, 400);
    return Unquote(answer, at + 8);
  }

  static std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
      if (c == '"' || c == '\\') out += '\\';
      if (c == '\n') {
        out += "\\n";
        continue;
      }
      out += c;
    }
    return out + "\"";
  }
  // The JSON string starting at the quote at, without its escapes (\uXXXX as UTF-8).
  static std::string Unquote(const std::string& json, size_t at) {
    std::string out;
    for (size_t i = at + 1; i < json.size() && json[i] != '"'; ++i) {
      if (json[i] != '\\') {
        out += json[i];
        continue;
      }
      char e = json[++i];
      if (e == 'n') {
        out += '\n';
      } else if (e == 'u') {
        unsigned code = std::stoul(json.substr(i + 1, 4), nullptr, 16);
        i += 4;
        if (code < 0x80) {
          out += static_cast<char>(code);
        } else if (code < 0x800) {
          out += static_cast<char>(0xC0 | (code >> 6));
          out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
          out += static_cast<char>(0xE0 | (code >> 12));
          out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          out += static_cast<char>(0x80 | (code & 0x3F));
        }
      } else {
        out += e;
      }
    }
    return out;
  }

 private:
  void Frame(const std::string& text) {
    std::string frame = "\x81";
    const uint64_t n = text.size();
    if (n < 126) {
      frame += static_cast<char>(0x80 | n);
    } else if (n < 65536) {
      frame += static_cast<char>(0x80 | 126);
      frame += static_cast<char>(n >> 8);
      frame += static_cast<char>(n & 0xFF);
    } else {
      frame += static_cast<char>(0x80 | 127);
      for (int shift = 56; shift >= 0; shift -= 8) frame += static_cast<char>((n >> shift) & 0xFF);
    }
    const char mask[4] = {0x12, 0x34, 0x56, 0x78};
    frame.append(mask, 4);
    for (size_t i = 0; i < text.size(); ++i) frame += static_cast<char>(text[i] ^ mask[i % 4]);
    socket_.Send(frame);
  }
  // Bytes from the stream, reading more as needed; false when they did not come within ms.
  bool Take(size_t n, std::string& out, int ms) {
    while (socket_.Received().size() - read_ < n) {
      size_t before = socket_.Received().size();
      if (!socket_.ReadFor(50) && socket_.Received().size() == before) return false;
      if (socket_.Received().size() == before && (ms -= 50) <= 0) return false;
    }
    out = socket_.Received().substr(read_, n);
    read_ += n;
    return true;
  }
  // One whole message, its fragments joined.
  bool Message(std::string& message, int ms) {
    message.clear();
    for (bool last = false; !last;) {
      std::string head, more, payload;
      if (!Take(2, head, ms)) return false;
      last = (head[0] & 0x80) != 0;
      uint64_t n = static_cast<uint8_t>(head[1]) & 0x7F;
      if (n >= 126) {
        if (!Take(n == 126 ? 2 : 8, more, ms)) return false;
        n = 0;
        for (char c : more) n = (n << 8) | static_cast<uint8_t>(c);
      }
      if (!Take(n, payload, ms)) return false;
      message += payload;
    }
    return true;
  }

  Socket socket_;
  bool open_ = false;
  size_t read_ = 0;
  int id_ = 0;
};

}  // namespace webtest
