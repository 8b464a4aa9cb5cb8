// The manual page and --help name the same options: in the synopsis, and as the items of the
// OPTIONS section.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "app/options.h"

namespace {

using Names = std::set<std::string>;

// The long options a text names ("--lpt1", "--web"), roff's "\-" read as "-".
Names OptionNames(std::string text) {
  for (size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
    text.erase(at, 1);
  }
  Names names;
  for (size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
    size_t end = at + 2;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) != 0)) ++end;
    if (end > at + 2) names.insert(text.substr(at, end - at));
  }
  return names;
}

std::string ManualPage() {
  std::ifstream in(KARVELON_TEST_DATA "/../doc/karvelon.1");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of section name, up to the next section.
std::string Section(const std::string& page, const std::string& name) {
  size_t from = page.find("\n.SH " + name + "\n");
  if (from == std::string::npos) return "";
  from = page.find('\n', from + 1);
  size_t to = page.find("\n.SH ", from);
  return page.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// The tag lines of the section's items: the line after each ".TP".
std::string ItemTags(const std::string& section) {
  std::istringstream lines(section);
  std::string line, tags;
  bool tag_next = false;
  while (std::getline(lines, line)) {
    if (tag_next) tags += line + "\n";
    tag_next = line == ".TP";
  }
  return tags;
}

TEST(ManualPage, NamesTheOptionsOfHelp) {
  const std::string page = ManualPage();
  ASSERT_FALSE(page.empty()) << "doc/karvelon.1 not found";
  const Names help = OptionNames(app::kUsage);
  ASSERT_GE(help.size(), 10u) << app::kUsage;
  EXPECT_EQ(OptionNames(Section(page, "SYNOPSIS")), help);
  EXPECT_EQ(OptionNames(ItemTags(Section(page, "OPTIONS"))), help);
}

}  // namespace
