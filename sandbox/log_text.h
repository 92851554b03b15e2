// Text that goes into a log line: nothing a client sent can start a line of its own.
#pragma once

#include <string>

namespace sandbox {

// Control characters (and the backslash) as \n, \r, \t, \\ or \xNN; other bytes as they are.
std::string EscapeForLog(const std::string& text);

}  // namespace sandbox
