#pragma once

#include <string>
#include <utility>

namespace engine {

// Names a texture that the project synthesizes; the renderer resolves the name when it
// draws. The empty name is no texture.
class Texture {
public:
    Texture() = default;
    explicit Texture(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    bool IsNone() const { return name_.empty(); }
    bool operator==(const Texture&) const = default;

private:
    std::string name_;
};

} // namespace engine
