#include "arbiton/testing.h"

#include "platform/platform.h"

namespace arbiton::testing {

void capture_runs() { platform::set_capture(true); }

std::string take_console_bytes() { return platform::take_captured(); }

}  // namespace arbiton::testing
