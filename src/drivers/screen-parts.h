// Pieces the driver, track and entry-list screens share: the key wait, the key bar and
// the two colour pairs.
#pragma once

#include <initializer_list>
#include <string>

namespace drivers {

// PollKeys until it finds a key, idling in between.
void NextKey();

struct KeyLabel {
  int x, y;  // inside the key bar
  std::string text;
};
// Rows first_row to 25 in inverse, with the labels.
void DrawKeyBar(int first_row, std::initializer_list<KeyLabel> labels);
// "<Fn> " and the text.
std::string FKey(int n, int text);

// The question before something is destroyed: the action and what it hits on the first
// line, the harmless answer on the second and under the cursor. True to go ahead.
bool ConfirmLoss(int action_text, const std::string& what);

// Colour setting A (background) with K: the driver and track lists.
void ListColours();
// Colour setting L: pages, forms and the entry list.
int PageFg();
int PageBg();

}  // namespace drivers
