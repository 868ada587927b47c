/*
 * Turns parsed JSON values into C++ numbers, texts, points and boxes while remembering the first
 * thing that went wrong and where. The shortcuts ending in At look up a member, extend the path
 * and hand the value to the matching reader. They share entry_ and problem_: once a problem is
 * recorded, further reads give false or nullptr, so a caller can chain many reads and test once at
 * the end. An output may be relied on after a true result only.
 */
#include "content/map_reader.h"

#include <cmath>
#include <limits>

namespace jelly::content {

namespace {

// An empty path means the top level, so "spawns" stays "spawns", while "stations[2]" and "at" give
// "stations[2].at".
std::string join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

std::string kindOf(const MapReader::Json& v) {
    return v.type_name();
}

}  // namespace

void MapReader::fail(const std::string& path, const std::string& problem) {
    if (failed()) return;
    // failed() tests whether entry_ is empty, so a problem at the top level needs a name here or
    // it would go unnoticed.
    entry_ = path.empty() ? "(top level)" : path;
    problem_ = problem;
}

const MapReader::Json* MapReader::member(const Json& object, const std::string& key,
                                         const std::string& path) {
    if (failed()) return nullptr;
    if (!object.is_object()) {
        fail(path, "expected an object, found " + kindOf(object));
        return nullptr;
    }
    // The returned pointer looks into the caller's document and is good while that document lives
    // unchanged. A key holding null counts as present; the typed readers then refuse it.
    auto it = object.find(key);
    if (it == object.end()) {
        fail(join(path, key), "missing");
        return nullptr;
    }
    return &*it;
}

bool MapReader::number(const Json& v, const std::string& path, float& out) {
    if (failed()) return false;
    if (!v.is_number()) {
        fail(path, "expected a number, found " + kindOf(v));
        return false;
    }
    // The range is tested on the double, before narrowing to float. The limit itself is allowed:
    // 1000000 passes, 1000000.5 fails.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e6) {
        fail(path, "number out of range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool MapReader::integer(const Json& v, const std::string& path, int& out) {
    if (failed()) return false;
    // 3.0 is refused here, because the parser stores a number written with a fraction as floating
    // point.
    if (!v.is_number_integer()) {
        fail(path, "expected a whole number, found " + kindOf(v));
        return false;
    }
    // Read wide first, so that 3000000000 is reported rather than squeezed into an int.
    const auto wide = v.get<long long>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        fail(path, "whole number out of range");
        return false;
    }
    out = static_cast<int>(wide);
    return true;
}

bool MapReader::text(const Json& v, const std::string& path, std::string& out) {
    if (failed()) return false;
    if (!v.is_string()) {
        fail(path, "expected a text, found " + kindOf(v));
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool MapReader::point(const Json& v, const std::string& path, engine::Vec2& out) {
    if (failed()) return false;
    // The length must be known before v[0] and v[1] are touched. If y then fails, out.x has
    // already been written.
    if (!v.is_array() || v.size() != 2) {
        fail(path, "expected a point [x, y]");
        return false;
    }
    return number(v[0], path + "[0]", out.x) && number(v[1], path + "[1]", out.y);
}

bool MapReader::rect(const Json& v, const std::string& path, MapRect& out) {
    if (failed()) return false;
    // Each lookup waits for the one before it, so a non-null h proves that all four are there and
    // may be dereferenced below.
    const Json* x = member(v, "x", path);
    const Json* y = x ? member(v, "y", path) : nullptr;
    const Json* w = y ? member(v, "w", path) : nullptr;
    const Json* h = w ? member(v, "h", path) : nullptr;
    if (!h) return false;
    if (!number(*x, join(path, "x"), out.center.x) || !number(*y, join(path, "y"), out.center.y) ||
        !number(*w, join(path, "w"), out.size.x) || !number(*h, join(path, "h"), out.size.y))
        return false;
    // out is filled by now, even when a size of 0 makes the result false.
    if (out.size.x <= 0 || out.size.y <= 0) {
        fail(path, "width and height must be above zero");
        return false;
    }
    return true;
}

const MapReader::Json* MapReader::array(const Json& object, const std::string& key, const std::string& path) {
    // A null from member has its problem recorded already and passes straight through. An empty
    // list is accepted.
    const Json* v = member(object, key, path);
    if (v && !v->is_array()) {
        fail(join(path, key), "expected a list, found " + kindOf(*v));
        return nullptr;
    }
    return v;
}

bool MapReader::pointAt(const Json& object, const std::string& key, const std::string& path,
                        engine::Vec2& out) {
    const Json* v = member(object, key, path);
    return v && point(*v, join(path, key), out);
}

bool MapReader::rectAt(const Json& object, const std::string& key, const std::string& path, MapRect& out) {
    const Json* v = member(object, key, path);
    return v && rect(*v, join(path, key), out);
}

bool MapReader::integerAt(const Json& object, const std::string& key, const std::string& path, int& out) {
    const Json* v = member(object, key, path);
    return v && integer(*v, join(path, key), out);
}

bool MapReader::textAt(const Json& object, const std::string& key, const std::string& path,
                       std::string& out) {
    const Json* v = member(object, key, path);
    return v && text(*v, join(path, key), out);
}

}  // namespace jelly::content
