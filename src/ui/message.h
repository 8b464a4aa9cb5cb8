// The numbered message box at the bottom of the screen, the hint line, and the one way
// files are tested and file errors reported.
#pragma once

#include <string_view>

namespace ui {

void OpenBox(int x1, int y1, int x2, int y2, int fg, int bg, std::string_view title);
// Codes below 100 wait for a key and return it in upper case; all others return '0'.
char ShowMessage(int code, std::string_view text, int background, int foreground);
void ClearMessage();
void BottomLineHint();
// Row 25 in inverse: "  " and the text, padded to 79 (the hint line's place).
void StatusNote(std::string_view text);
bool FileExists(std::string_view name);
void ReportFileError(std::string_view name, int error_code);

}  // namespace ui
