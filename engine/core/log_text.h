// Outside text (server answers, request bodies) made safe for a log line: bounded and printable.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// At most maxBytes of text (cut at a character boundary, then "...[N more bytes]"), with control
/// characters written as \n, \r, \t or \xNN so raw bytes never reach a terminal.
std::string LogExcerpt(std::string_view text, size_t maxBytes);

}  // namespace engine
