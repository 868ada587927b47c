#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/map_data.h"

namespace jelly::content {

// Reads typed fields out of a map file's JSON, keeping the first problem with the entry it was found at.
class MapReader {
  public:
    using Json = nlohmann::json;

    // The member of an object; records "missing" and returns nullptr when absent.
    const Json* member(const Json& object, const std::string& key, const std::string& path);
    // A number that is finite.
    bool number(const Json& v, const std::string& path, float& out);
    bool integer(const Json& v, const std::string& path, int& out);
    bool text(const Json& v, const std::string& path, std::string& out);
    // A point written as [x, y].
    bool point(const Json& v, const std::string& path, engine::Vec2& out);
    // A box written as {"x", "y", "w", "h"}: centre and a size above zero.
    bool rect(const Json& v, const std::string& path, MapRect& out);
    // An array; records a problem for anything else.
    const Json* array(const Json& object, const std::string& key, const std::string& path);

    // Field shortcuts: read object[key] at path.key.
    bool pointAt(const Json& object, const std::string& key, const std::string& path, engine::Vec2& out);
    bool rectAt(const Json& object, const std::string& key, const std::string& path, MapRect& out);
    bool integerAt(const Json& object, const std::string& key, const std::string& path, int& out);
    bool textAt(const Json& object, const std::string& key, const std::string& path, std::string& out);

    // Records a problem found by a rule over several fields.
    void fail(const std::string& path, const std::string& problem);
    bool failed() const { return !entry_.empty(); }
    const std::string& entry() const { return entry_; }
    const std::string& problem() const { return problem_; }

  private:
    std::string entry_;
    std::string problem_;
};

}  // namespace jelly::content
