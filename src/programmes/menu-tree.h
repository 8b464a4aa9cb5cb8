// The menu tree of the main screen: its columns, what a closed level leaves behind in each,
// one navigation step over it and the cycle of the main loop that runs its pages.
#pragma once

namespace programmes {

// One navigation step: PollKeys, then the cursor, the column, opening and closing levels.
void MenuStep();
// The open column's drop-down, box and items, over whatever covered it.
void RepaintDropDown();
// Clears what a level that was just closed leaves on the screen.
void RepaintAfterClose();
// The settings column was left: writes the settings file, applies the settings again and
// rebuilds the menu table from them (colours, counts).
void LeaveSettingsColumn();

// One cycle of the main loop: the step, F10, the open pages, the bar, the settings write and
// the idle hook. Waits a little (platform::Idle) when the cycle read no key.
void MenuCycle();

}  // namespace programmes
