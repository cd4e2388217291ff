// A strict reader of authored JSON records: every field known, every type checked, every error
// naming the file, the record and the field.
#pragma once

#include "data/Enums.h"
#include "platform/JsonText.h"
#include "platform/Math.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// A record that does not match its type: "settings/LevelSettings.json: Levels[2].Mode.GameMode:
// unknown GameMode \"Lvl\"".
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the fields of one JSON object into a record. Absent or null fields keep the record's
// default; fields the record does not declare are reported by Finish(). A record type is made
// readable by a free function `void ReadFields(RecordReader&, T&)` that calls Field() for each of
// its fields (found by argument-dependent lookup).
class RecordReader {
public:
    RecordReader(const nlohmann::json& object, std::string file, std::string path);

    template <class T>
    void Field(std::string_view name, T& out) {
        m_seen.emplace_back(name);
        auto it = m_object.find(name);
        if (it == m_object.end() || it->is_null()) return;
        ReadValue(*it, Join(m_path, name), out);
    }

    // Reports the first field of the object that no Field() call asked for.
    void Finish() const;

    [[noreturn]] void Fail(std::string_view path, std::string_view problem) const;
    [[noreturn]] void FailField(std::string_view name, std::string_view problem) const {
        Fail(Join(m_path, name), problem);
    }
    const std::string& file() const { return m_file; }
    const std::string& path() const { return m_path; }

    // Reads a whole record of type T from `value` (an object, checked strictly).
    template <class T>
    static T ReadRecord(const nlohmann::json& value, const std::string& file,
                        const std::string& path) {
        T out{};
        RecordReader probe(EmptyObject(), file, path);
        probe.ReadValue(value, path, out);
        return out;
    }

    // Value readers; public so that record readers can read custom shapes.
    void ReadValue(const nlohmann::json& v, const std::string& path, bool& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, int& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, float& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, std::string& out) const;
    void ReadValue(const nlohmann::json& v, const std::string& path, engine::Vector2& out) const;
    // Raw JSON, for fields with a custom shape that the record reader checks itself.
    void ReadValue(const nlohmann::json& v, const std::string&, nlohmann::json& out) const {
        out = v;
    }

    // Enumerations: the enumerator name, or its number when that is a value of the enumeration.
    template <class E>
    requires std::is_enum_v<E>
    void ReadValue(const nlohmann::json& v, const std::string& path, E& out) const {
        if (v.is_string()) {
            const auto& text = v.get_ref<const std::string&>();
            if (auto e = EnumFromName<E>(text)) {
                out = *e;
                return;
            }
            Fail(path, "unknown " + std::string(EnumTable<E>::TypeName) + " \"" + text + "\"");
        }
        if (v.is_number_integer()) {
            // An unsigned value beyond INT64_MAX must not wrap around onto a negative enumerator.
            const auto n = engine::JsonToInteger<std::int64_t>(v);
            if (n) {
                if (auto e = EnumFromValue<E>(*n)) {
                    out = *e;
                    return;
                }
            }
            Fail(path, v.dump() + " is not a value of " + std::string(EnumTable<E>::TypeName));
        }
        Fail(path,
             "expected a " + std::string(EnumTable<E>::TypeName) + " name, found " + v.type_name());
    }

    template <class T>
    void ReadValue(const nlohmann::json& v, const std::string& path, std::vector<T>& out) const {
        if (!v.is_array()) Fail(path, std::string("expected an array, found ") + v.type_name());
        out.clear();
        out.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            T item{};
            ReadValue(v[i], path + "[" + std::to_string(i) + "]", item);
            out.push_back(std::move(item));
        }
    }

    // Any record type with a ReadFields function.
    template <class T>
    requires requires(RecordReader& r, T& t) { ReadFields(r, t); }
    void ReadValue(const nlohmann::json& v, const std::string& path, T& out) const {
        if (!v.is_object()) Fail(path, std::string("expected an object, found ") + v.type_name());
        RecordReader child(v, m_file, path);
        ReadFields(child, out);
        child.Finish();
    }

    static std::string Join(std::string_view path, std::string_view name);
    static const nlohmann::json& EmptyObject();

private:
    const nlohmann::json& m_object;
    std::string m_file;
    std::string m_path;
    std::vector<std::string> m_seen;
};

}  // namespace Orvane
