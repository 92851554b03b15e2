// Query-string forming with every key and value percent-encoded.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

/// Percent-encodes everything except the unreserved characters A-Z a-z 0-9 - . _ ~.
std::string UrlEncode(std::string_view text);

/// "k1=v1&k2=v2" in the given order, keys and values encoded; empty for no pairs.
std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& pairs);

}  // namespace engine::net
