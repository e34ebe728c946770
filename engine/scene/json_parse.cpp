#include "engine/scene/json_parse.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Real scenes nest a dozen levels; a hundred keeps the per-level paths and every
// recursive walk over the document small.
constexpr std::size_t kMaxNesting = 100;

// "line L, column C" of the byte at offset, both counted from 1.
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = std::count(before.begin(), before.end(), '\n') + 1;
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column =
        lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the document like the library's own parser, but sees every key as it comes,
// so a repeated key is reported instead of silently replacing the first.
class DocumentBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    DocumentBuilder(std::string_view text, LoadErrors& errors) : text_(text), errors_(errors) {}

    bool null() { return Value(nullptr); }
    bool boolean(bool value) { return Value(value); }
    bool number_integer(number_integer_t value) { return Value(value); }
    bool number_unsigned(number_unsigned_t value) { return Value(value); }
    bool number_float(number_float_t value, const string_t&) { return Value(value); }
    bool string(string_t& value) { return Value(std::move(value)); }
    bool binary(binary_t& value) { return Value(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& key) {
        Frame& frame = open_.back();
        if (frame.keys.contains(key)) {
            errors_.Add(frame.where / key, "duplicate key \"" + key + "\"");
        }
        frame.key = std::move(key);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        // "[json.exception.parse_error.101] parse error at line 2, column 5: syntax ..."
        const std::string what = error.what();
        const std::size_t at = what.find("line ");
        if (at != std::string::npos) {
            errors_.AddForFile(what.substr(at));
            return false;
        }
        // "[json.exception.out_of_range.406] number overflow parsing '1e999'": a value,
        // named by its place.
        const std::size_t text = what.find("] ");
        const std::size_t start = position - std::min(position, token.size());
        errors_.Add(NextPlace(), LineAndColumn(text_, start) + ": " +
                                     (text == std::string::npos ? what : what.substr(text + 2)));
        return false;
    }

    Json Take() { return std::move(root_); }

private:
    struct Frame {
        Json* node;
        JsonPointer where;
        std::string key;
        // An object's keys and their places: the document's own lookup walks them all.
        std::unordered_map<std::string, std::size_t> keys;
    };

    // Places a value in the innermost open container; where, when asked for, is set to
    // where it went (only containers keep it: a path for every value costs the parse).
    Json* Place(Json value, JsonPointer* where) {
        if (open_.empty()) {
            root_ = std::move(value);
            if (where) {
                *where = JsonPointer();
            }
            return &root_;
        }
        Frame& frame = open_.back();
        if (frame.node->is_array()) {
            if (where) {
                *where = frame.where / frame.node->size();
            }
            frame.node->push_back(std::move(value));
            return &frame.node->back();
        }
        if (where) {
            *where = frame.where / frame.key;
        }
        auto& members = frame.node->get_ref<Json::object_t&>();
        const auto [at, added] = frame.keys.emplace(frame.key, members.size());
        if (added) {
            members.emplace_back(frame.key, std::move(value));
        } else {
            (members.begin() + at->second)->second = std::move(value);
        }
        return &(members.begin() + at->second)->second;
    }

    // Where the next value will go.
    JsonPointer NextPlace() const {
        if (open_.empty()) {
            return JsonPointer();
        }
        const Frame& frame = open_.back();
        return frame.node->is_array() ? frame.where / frame.node->size() : frame.where / frame.key;
    }

    bool Value(Json value) {
        Place(std::move(value), nullptr);
        return true;
    }

    // The container stays in place while open: nothing is added beside it until it closes.
    bool Open(Json container) {
        JsonPointer where;
        if (open_.size() >= kMaxNesting) {
            Place(nullptr, &where);
            errors_.Add(where, "nested deeper than " + std::to_string(kMaxNesting) + " levels");
            return false;
        }
        Json* node = Place(std::move(container), &where);
        open_.push_back({node, std::move(where), {}, {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    std::string_view text_;
    LoadErrors& errors_;
    Json root_;
    std::vector<Frame> open_;
};

} // namespace

std::optional<Json> ParseSceneJson(std::string_view text, LoadErrors& errors) {
    // The parser takes a NUL byte for the end of the text and would ignore what follows.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        errors.AddForFile(LineAndColumn(text, nul) +
                          ": a NUL byte, which a scene file cannot hold");
        return std::nullopt;
    }
    DocumentBuilder builder(text, errors);
    if (!Json::sax_parse(text, &builder)) {
        return std::nullopt;
    }
    return builder.Take();
}

} // namespace engine
