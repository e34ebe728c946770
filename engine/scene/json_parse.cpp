#include "engine/scene/json_parse.h"

#include <string>
#include <vector>

namespace engine {

namespace {

// Builds the document like the library's own parser, but sees every key as it comes,
// so a repeated key is reported instead of silently replacing the first.
class DocumentBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit DocumentBuilder(LoadErrors& errors) : errors_(errors) {}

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
        if (frame.node->contains(key)) {
            errors_.Add(frame.where / key, "duplicate key \"" + key + "\"");
        }
        frame.key = std::move(key);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // "[json.exception.parse_error.101] parse error at line 2, column 5: syntax ..."
        const std::string what = error.what();
        const std::size_t at = what.find("line ");
        errors_.AddForFile(at == std::string::npos ? what : what.substr(at));
        return false;
    }

    Json Take() { return std::move(root_); }

private:
    struct Frame {
        Json* node;
        JsonPointer where;
        std::string key;
    };

    // Places a value in the innermost open container and returns where it went.
    Json* Place(Json value, JsonPointer& where) {
        if (open_.empty()) {
            root_ = std::move(value);
            where = JsonPointer();
            return &root_;
        }
        Frame& frame = open_.back();
        if (frame.node->is_array()) {
            where = frame.where / frame.node->size();
            frame.node->push_back(std::move(value));
            return &frame.node->back();
        }
        where = frame.where / frame.key;
        Json& slot = (*frame.node)[frame.key];
        slot = std::move(value);
        return &slot;
    }

    bool Value(Json value) {
        JsonPointer where;
        Place(std::move(value), where);
        return true;
    }

    // The container stays in place while open: nothing is added beside it until it closes.
    bool Open(Json container) {
        JsonPointer where;
        Json* node = Place(std::move(container), where);
        open_.push_back({node, std::move(where), {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    LoadErrors& errors_;
    Json root_;
    std::vector<Frame> open_;
};

} // namespace

std::optional<Json> ParseSceneJson(std::string_view text, LoadErrors& errors) {
    DocumentBuilder builder(errors);
    if (!Json::sax_parse(text, &builder)) {
        return std::nullopt;
    }
    return builder.Take();
}

} // namespace engine
