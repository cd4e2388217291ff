// JSON text of the saved game and the cell entry format of its rows.
#include "game/ProgressData.h"

#include "platform/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace Orvane {

namespace {

using ordered_json = nlohmann::ordered_json;

// Member readers that name what is wrong; a save written by an older or foreign build must
// fail as a whole rather than restore half a game.
struct ProgressFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The member readers throw instead of falling back to a default, and the one catch in FromJson
// turns that into a failed read. The returned reference points into obj, so it is valid only as
// long as obj lives.
const nlohmann::json& MemberOfProgress(const nlohmann::json& obj, const char* name) {
    auto it = obj.find(name);
    if (it == obj.end()) throw ProgressFormatError(std::string("missing member \"") + name + "\"");
    return *it;
}

// Accepts 12 and 12.0; throws for 12.5, for the text "12" and for whole numbers that do not fit an
// int.
int IntMemberOfProgress(const nlohmann::json& obj, const char* name) {
    const auto& v = MemberOfProgress(obj, name);
    if (v.is_number_integer()) {
        if (auto i = engine::JsonToInteger<int>(v)) return *i;
        throw ProgressFormatError(std::string("member \"") + name + "\" out of range");
    }
    // Whole numbers written as 12.0 by other serializers still count.
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range is tested before the cast because converting a double outside int's range is
        // undefined. 12.0 equals its floor and gives 12; 12.5 does not and falls through to the
        // throw, as does NaN, which fails every comparison.
        if (d >= INT32_MIN && d <= INT32_MAX && d == std::floor(d)) return static_cast<int>(d);
    }
    throw ProgressFormatError(std::string("member \"") + name + "\" is not an integer");
}

bool BoolMemberOfProgress(const nlohmann::json& obj, const char* name) {
    const auto& v = MemberOfProgress(obj, name);
    if (!v.is_boolean())
        throw ProgressFormatError(std::string("member \"") + name + "\" is not a boolean");
    return v.get<bool>();
}

// The type check has to come before the loops in FromJson: iterating a nlohmann value that is a
// lone number or string yields that value once, and null yields nothing, so either would pass for
// a list.
const nlohmann::json& ArrayMemberOfProgress(const nlohmann::json& obj, const char* name) {
    const auto& v = MemberOfProgress(obj, name);
    if (!v.is_array())
        throw ProgressFormatError(std::string("member \"") + name + "\" is not an array");
    return v;
}

}  // namespace

std::string ProgressData::ToJson() const {
    // ordered_json keeps members in the order they are assigned, where plain json would sort them
    // by name, so reordering the assignments below changes the stored text.
    ordered_json j;
    j["gridData"] = gridData;
    // Starting from array() makes an empty tray come out as []. A default json value would be
    // written as null, which ArrayMemberOfProgress rejects on reading. The bombs list starts the
    // same way for the same reason.
    ordered_json shapes = ordered_json::array();
    for (const auto& s : currentShapesInfo) {
        ordered_json e;
        e["isAdvanceShape"] = s.isAdvanceShape;
        e["shapeName"] = s.shapeName;
        e["shapeRotation"] = s.shapeRotation;
        shapes.push_back(std::move(e));
    }
    j["currentShapesInfo"] = std::move(shapes);
    ordered_json bombs = ordered_json::array();
    for (const auto& b : allBombInfo) {
        ordered_json e;
        e["rowId"] = b.rowId;
        e["columnId"] = b.columnId;
        e["remainCounter"] = b.remainCounter;
        bombs.push_back(std::move(e));
    }
    j["allBombInfo"] = std::move(bombs);
    j["score"] = score;
    j["totalLinesCompleted"] = totalLinesCompleted;
    j["rescueDone"] = rescueDone;
    j["remainingTimer"] = remainingTimer;
    j["totalShapesPlaced"] = totalShapesPlaced;
    return j.dump();
}

// Fills a local record and returns it only after the last member has been read, so a failure
// halfway never hands out a partly filled one. On success error is left untouched.
std::optional<ProgressData> ProgressData::FromJson(const std::string& text, std::string* error) {
    engine::JsonParseResult parsed = engine::ParseJsonText(text);
    if (!parsed) {
        if (error) *error = "not valid JSON (" + parsed.reason + ")";
        return std::nullopt;
    }
    // j refers into parsed, which therefore has to stay alive until the reading is done.
    const nlohmann::json& j = *parsed.value;
    try {
        if (!j.is_object()) throw ProgressFormatError("not a JSON object");
        ProgressData p;
        for (const auto& row : ArrayMemberOfProgress(j, "gridData")) {
            if (!row.is_string()) throw ProgressFormatError("a gridData row is not a string");
            p.gridData.push_back(row.get<std::string>());
        }
        for (const auto& s : ArrayMemberOfProgress(j, "currentShapesInfo")) {
            if (!s.is_object()) throw ProgressFormatError("a shape entry is not an object");
            ShapeInfo info;
            info.isAdvanceShape = BoolMemberOfProgress(s, "isAdvanceShape");
            const auto& name = MemberOfProgress(s, "shapeName");
            if (!name.is_string()) throw ProgressFormatError("a shapeName is not a string");
            info.shapeName = name.get<std::string>();
            const auto& rot = MemberOfProgress(s, "shapeRotation");
            if (!rot.is_number()) throw ProgressFormatError("a shapeRotation is not a number");
            // Converting a double beyond float's range is undefined, so the range comes first.
            const double degrees = rot.get<double>();
            // The finite test is needed beside the limit because NaN > 1e6 is false and would slip
            // through.
            if (!std::isfinite(degrees) || std::fabs(degrees) > 1e6)
                throw ProgressFormatError("a shapeRotation is out of range");
            info.shapeRotation = static_cast<float>(degrees);
            p.currentShapesInfo.push_back(std::move(info));
        }
        // Records written outside Blast may leave the bombs out altogether.
        if (j.contains("allBombInfo")) {
            // Only a missing list is excused. If the member is present it must be an array of
            // complete bomb objects, and a null here fails the whole record.
            for (const auto& b : ArrayMemberOfProgress(j, "allBombInfo")) {
                if (!b.is_object()) throw ProgressFormatError("a bomb entry is not an object");
                p.allBombInfo.emplace_back(IntMemberOfProgress(b, "rowId"),
                                           IntMemberOfProgress(b, "columnId"),
                                           IntMemberOfProgress(b, "remainCounter"));
            }
        }
        p.score = IntMemberOfProgress(j, "score");
        p.totalLinesCompleted = IntMemberOfProgress(j, "totalLinesCompleted");
        p.rescueDone = BoolMemberOfProgress(j, "rescueDone");
        p.remainingTimer = IntMemberOfProgress(j, "remainingTimer");
        p.totalShapesPlaced = IntMemberOfProgress(j, "totalShapesPlaced");
        return p;
    } catch (const std::exception& e) {  // also nlohmann type errors
        if (error) *error = e.what();
        return std::nullopt;
    }
}

SavedCell ParseSavedCell(const std::string& entry) {
    SavedCell cell;
    const auto dash = entry.find('-');
    if (dash == std::string::npos) return cell;
    std::string flag = entry.substr(0, dash);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(flag.begin(), flag.end(), flag.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    cell.isAvailable = flag == "true";
    // Only the first dash separates, so "False-b3" gives a filled cell with tag "b3", and a tag
    // may itself contain dashes: "True-a-b" keeps "a-b".
    cell.spriteTag = entry.substr(dash + 1);
    return cell;
}

// Empty pieces are kept so that positions still match columns: "a,,b" gives three entries with an
// empty middle one, a trailing comma adds an empty last entry, and an empty row gives one empty
// entry.
std::vector<std::string> SplitSavedRow(const std::string& row) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto comma = row.find(',', start);
        // For "True-b3,False-b3" the comma is at 7, so the first piece is 7 characters and start
        // moves to 8. The next find returns npos, and substr cuts the oversized length at the end
        // of the row.
        out.push_back(row.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace Orvane
