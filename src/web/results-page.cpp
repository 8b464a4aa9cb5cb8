// List 1 of the last race or series for the page: the race loop's thread hands the lines
// over, the web threads serve them as HTML and as plain text. Nothing else is shared.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "web/web.h"

namespace web {

namespace {

struct Results {
  std::mutex lock;
  std::shared_ptr<const std::string> text;  // UTF-8, lines ending in "\n"; nullptr: none yet
};

Results results;

void Escaped(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

const char* const kHead = R"HTML(<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>KARVELON Ergebnis</title>
<style>
body{margin:0;background:#000;color:#aaa;font-family:system-ui,sans-serif}
nav{display:flex;gap:1.5em;padding:.5em .8em;background:#00aaaa}
nav a{color:#000;font-weight:bold}
pre{margin:0;padding:.8em;overflow-x:auto;font-size:.85em;line-height:1.25;color:#fff}
p{padding:.8em}
@media (min-width:70em){pre{font-size:1.2em}}
</style>
</head>
<body>
<nav><a href="/">Live</a><a href="/results.txt">Text</a></nav>
)HTML";

}  // namespace

void PublishResults(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += platform::Cp437ToUtf8(line) + "\n";
  auto shared = std::make_shared<const std::string>(std::move(text));
  std::lock_guard<std::mutex> hold(results.lock);
  results.text = std::move(shared);
}

std::shared_ptr<const std::string> ResultsText() {
  std::lock_guard<std::mutex> hold(results.lock);
  return results.text;
}

void ClearResults() {
  std::lock_guard<std::mutex> hold(results.lock);
  results.text.reset();
}

std::string ResultsPage(const std::string* text) {
  std::string page = kHead;
  if (text == nullptr) {
    page += "<p>Noch kein Ergebnis.</p>\n";
  } else {
    page += "<pre>";
    Escaped(page, *text);
    page += "</pre>\n";
  }
  return page + "</body>\n</html>\n";
}

}  // namespace web
