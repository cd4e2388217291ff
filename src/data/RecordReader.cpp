// The strict reader of authored JSON records.
#include "data/RecordReader.h"

#include "platform/JsonText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvane {

// Only a reference to the object is stored, so the JSON must outlive the reader. A non-object
// throws here, before a Field() call could search it.
RecordReader::RecordReader(const nlohmann::json& object, std::string file, std::string path)
    : m_object(object), m_file(std::move(file)), m_path(std::move(path)) {
    if (!m_object.is_object())
        Fail(m_path, std::string("expected an object, found ") + m_object.type_name());
}

// An empty parent path adds no dot: "" and "rows" give "rows", while "Mode" and "GameMode" give
// "Mode.GameMode".
std::string RecordReader::Join(std::string_view path, std::string_view name) {
    if (path.empty()) return std::string(name);
    std::string out(path);
    out += '.';
    out += name;
    return out;
}

// Static, because a reader keeps a reference to its object; ReadRecord's probe needs a valid one
// only to reach the ReadValue overloads.
const nlohmann::json& RecordReader::EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

void RecordReader::Fail(std::string_view path, std::string_view problem) const {
    std::string message = m_file;
    message += ": ";
    message += path.empty() ? std::string_view("record") : path;
    message += ": ";
    message += problem;
    throw RecordError(message);
}

// Call it after the last Field(): a name counts as known once Field() has asked for it, even if
// the value was absent or null.
void RecordReader::Finish() const {
    for (auto it = m_object.begin(); it != m_object.end(); ++it) {
        if (std::find(m_seen.begin(), m_seen.end(), it.key()) == m_seen.end())
            Fail(Join(m_path, it.key()), "unknown field");
    }
}

void RecordReader::ReadValue(const nlohmann::json& v, const std::string& path, bool& out) const {
    if (!v.is_boolean()) Fail(path, std::string("expected true or false, found ") + v.type_name());
    out = v.get<bool>();
}

void RecordReader::ReadValue(const nlohmann::json& v, const std::string& path, int& out) const {
    if (v.is_number_integer()) {
        // Unsigned values above INT64_MAX are checked as unsigned, never wrapped to negative.
        if (auto n = engine::JsonToInteger<int>(v)) {
            out = *n;
            return;
        }
        Fail(path, v.dump() + " is out of the integer range");
    }
    // A float is refused even when its value is whole, so 3.0 fails where 3 passes.
    if (v.is_number_float()) Fail(path, "expected a whole number, found " + v.dump());
    Fail(path, std::string("expected a whole number, found ") + v.type_name());
}

void RecordReader::ReadValue(const nlohmann::json& v, const std::string& path, float& out) const {
    if (!v.is_number()) Fail(path, std::string("expected a number, found ") + v.type_name());
    const double d = v.get<double>();
    // Checked as a double before narrowing: 1e39 is finite here but beyond the largest float,
    // about 3.4e38, and the cast would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fail(path, "number out of range");
    out = static_cast<float>(d);
}

void RecordReader::ReadValue(const nlohmann::json& v, const std::string& path,
                             std::string& out) const {
    if (!v.is_string()) Fail(path, std::string("expected a string, found ") + v.type_name());
    out = v.get<std::string>();
}

// A 2-vector is written [x, y] or {"x": .., "y": ..}.
void RecordReader::ReadValue(const nlohmann::json& v, const std::string& path,
                             engine::Vector2& out) const {
    if (v.is_array()) {
        if (v.size() != 2)
            Fail(path,
                 "expected [x, y] with 2 numbers, found " + std::to_string(v.size()) + " entries");
        // Both entries are required numbers; a null entry fails here, unlike in the object form.
        ReadValue(v[0], path + "[0]", out.x);
        ReadValue(v[1], path + "[1]", out.y);
        return;
    }
    if (v.is_object()) {
        // Field() leaves a missing or null coordinate at the value `out` already had, and Finish()
        // rejects keys other than x and y.
        RecordReader child(v, m_file, path);
        child.Field("x", out.x);
        child.Field("y", out.y);
        child.Finish();
        return;
    }
    Fail(path, std::string("expected [x, y], found ") + v.type_name());
}

}  // namespace Orvane
