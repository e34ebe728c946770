#pragma once

#include <string>

namespace engine {

// The shortest decimal text that reads back as exactly this value. A float passed
// here reads back as exactly that float too.
std::string ExactNumber(double value);

} // namespace engine
