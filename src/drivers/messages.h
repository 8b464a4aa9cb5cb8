// The numbered messages of the driver and track screens, in the message box colours.
#pragma once

#include <string_view>

namespace drivers {

// Shows message code and, for a code below 100, waits for a key.
void Message(int code);
// ReportFileError for a file that did not open.
void ReportOpenError(std::string_view name);

}  // namespace drivers
