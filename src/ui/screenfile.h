// Whole screens saved to small files while a large temporary display covers them.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// name + "SCR" in the data folder, exactly the 4000-byte screen image.
std::string ScreenFileName(std::string_view name);
bool SaveScreenFile(std::string_view name, bool overwrite);
bool LoadScreenFile(std::string_view name, bool remove);

}  // namespace ui
