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
)HTML";

const char* const kStyle =
    R"HTML(body{margin:0;font-family:system-ui,sans-serif;font-size:calc(.8rem + .6vmin)}
nav{display:flex;gap:1.5em;padding:.5em .8em}
nav a{font-weight:bold}
pre{margin:0;padding:.4em .8em;white-space:pre-wrap;overflow-wrap:anywhere;font-size:.85em;
 line-height:1.25}
table{border-collapse:collapse;margin:.4em .5em;font-variant-numeric:tabular-nums}
tr{border-bottom:1px solid var(--label-fg)}
td{padding:.3em .5em;vertical-align:top;white-space:nowrap}
td:first-child{text-align:right;font-weight:bold}
td:nth-child(2){font-weight:bold;white-space:normal}
p{padding:.8em}
</style>
</head>
<body class="on-page">
<nav class="on-bar"><a href="/">Live</a><a href="/results.txt">Text</a></nav>
)HTML";

// A ranked line of a list: "  1. Name ...". Its place, and the rest cut where two or more
// spaces stand, so that the name and each figure with its unit get a cell of their own.
bool RankedLine(const std::string& line, std::vector<std::string>& cells) {
  size_t at = line.find_first_not_of(' ');
  size_t dot = line.find(". ", at);
  if (at == std::string::npos || at > 3 || dot == std::string::npos || dot == at || dot - at > 3 ||
      line.find_first_not_of("0123456789", at) != dot) {
    return false;
  }
  cells = {line.substr(at, dot - at + 1)};
  std::string rest = line.substr(dot + 2);
  bool joined = false;  // the last cell waits for its figure ("Runden:", a lone sign)
  for (size_t from = rest.find_first_not_of(' '); from != std::string::npos;) {
    size_t end = rest.find("  ", from);
    std::string cell = rest.substr(from, end == std::string::npos ? end : end - from);
    if (joined) {
      cells.back() += " " + cell;
    } else {
      cells.push_back(cell);
    }
    joined = cells.size() > 2 && (cell.back() == ':' || cell == "-" || cell == "+");
    from = end == std::string::npos ? end : rest.find_first_not_of(' ', end);
  }
  return cells.size() >= 2;
}

// The list for a phone: its ranked lines as tables, everything else as the text it is.
void Body(std::string& page, const std::string& text) {
  enum class Block { kNone, kTable, kText } open = Block::kNone;
  auto close = [&] {
    if (open == Block::kTable) page += "</table>\n";
    if (open == Block::kText) page += "</pre>\n";
    open = Block::kNone;
  };
  std::vector<std::string> cells;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    Block kind = RankedLine(line, cells) ? Block::kTable : Block::kText;
    if (kind != open) {
      close();
      page += kind == Block::kTable ? "<table>\n" : "<pre>";
      open = kind;
    }
    if (kind == Block::kText) {
      Escaped(page, line);
      page += '\n';
      continue;
    }
    page += "<tr>";
    for (const std::string& cell : cells) {
      page += "<td>";
      Escaped(page, cell);
      page += "</td>";
    }
    page += "</tr>\n";
  }
  close();
}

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
  std::string page = kHead + PairStyle() + kStyle;
  if (text == nullptr) {
    page += "<p>Noch kein Ergebnis.</p>\n";
  } else {
    Body(page, *text);
  }
  return page + "</body>\n</html>\n";
}

}  // namespace web
