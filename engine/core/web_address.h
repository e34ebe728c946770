#pragma once

#include <string>
#include <string_view>

namespace engine {

struct WebAddressCheck {
    bool ok = false;
    std::string reason; // why it is refused; empty when ok
};

// Whether an address may be handed to the browser: "http://" or "https://" (the scheme in
// any case), a host after the "//", and nothing but printable ASCII without spaces (other
// characters belong percent-encoded). Anything else, a "file:" or "javascript:" address
// among them, is refused.
WebAddressCheck CheckWebAddress(std::string_view address);

// The address with every byte outside printable ASCII written as \xNN, safe for a log line.
std::string EscapedForLog(std::string_view address);

} // namespace engine
