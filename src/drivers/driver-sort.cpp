#include <cctype>
#include <string>
#include <utility>

#include "drivers/driver-list.h"
#include "drivers/globals.h"
#include "ui/numtext.h"

namespace drivers {

// A blank and every position past the end count 100, so that a name sorts before its own
// longer forms ("Meier" before "Meierhofer") but after a name that goes on with a small code.
static int NameCode(const std::string& name, size_t i) {
  if (i >= name.size() || name[i] == ' ') return 100;
  return static_cast<uint8_t>(name[i]);
}

static bool NameAfter(const DriverRecord& a, const DriverRecord& b) {
  for (size_t i = 0; i < 20; ++i) {
    int ca = NameCode(a.Name, i), cb = NameCode(b.Name, i);
    if (ca != cb) return ca > cb;
  }
  return false;
}

static bool StartsWithDigit(const std::string& text) {
  return !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]));
}

static double FieldValue(const std::string& text) {
  if (!StartsWithDigit(text)) return 0;
  double value = ui::ParseReal(text);
  ui::TakeConvError();
  return value;
}

// Free field 2 of the last driver that has one decides: a capital M means descending.
static bool Descending() {
  for (int k = DriverCount; k >= 1; --k)
    if (!DriverTable[k].Free[2].empty())
      return DriverTable[k].Free[2].find('M') != std::string::npos;
  return false;
}

// Ascending, a field that is not a number (or is 0) goes to the end as 9999.
static double AscendingValue(const std::string& text) {
  double value = FieldValue(text);
  return value == 0 ? 9999 : value;
}

void SortDrivers() {
  const bool descending = SortByField3 && Descending();
  for (int j = 1; j <= DriverCount - 1; ++j) {
    for (int k = j + 1; k <= DriverCount; ++k) {
      DriverRecord& a = DriverTable[j];
      DriverRecord& b = DriverTable[k];
      bool swap;
      if (!SortByField3) {
        swap = NameAfter(a, b);
      } else if (descending) {
        swap = FieldValue(a.Free[3]) < FieldValue(b.Free[3]);
      } else {
        swap = AscendingValue(a.Free[3]) > AscendingValue(b.Free[3]);
      }
      if (swap) std::swap(a, b);
    }
  }
}

}  // namespace drivers
