// The saved unfinished endless game: board rows, tray, bombs, score and counters, and its JSON
// text.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Orvane {

// One tray slot. An empty slot is written with an empty name, which matches no template.
struct ShapeInfo {
    bool isAdvanceShape = false;
    std::string shapeName;
    float shapeRotation = 0;

    ShapeInfo() = default;
    ShapeInfo(bool isAdvanceShape_, std::string shapeName_, float shapeRotation_)
        : isAdvanceShape(isAdvanceShape_),
          shapeName(std::move(shapeName_)),
          shapeRotation(shapeRotation_) {}
    bool operator==(const ShapeInfo&) const = default;
};

// A time bomb on the board.
struct BombInfo {
    int rowId = 0;
    int columnId = 0;
    int remainCounter = 0;

    BombInfo() = default;
    BombInfo(int rowId_, int columnId_, int remainCounter_)
        : rowId(rowId_), columnId(columnId_), remainCounter(remainCounter_) {}
    bool operator==(const BombInfo&) const = default;
};

struct ProgressData {
    // One text per board row, top row first: per cell "True-<tag>" (empty) or "False-<tag>"
    // (holds a block of that colour), joined by ",".
    std::vector<std::string> gridData;
    std::vector<ShapeInfo> currentShapesInfo;
    std::vector<BombInfo> allBombInfo;
    int score = 0;
    int totalLinesCompleted = 0;
    bool rescueDone = false;
    int remainingTimer = 0;
    int totalShapesPlaced = 0;

    bool operator==(const ProgressData&) const = default;

    // The stored JSON text, members in the order above.
    std::string ToJson() const;
    // Reads a stored text back. A text that is not such a record (bad JSON, missing or mistyped
    // members) gives none and, if `error` is given, the reason.
    static std::optional<ProgressData> FromJson(const std::string& text,
                                                std::string* error = nullptr);
};

// One saved cell entry, "True-b3" / "False-b3".
struct SavedCell {
    bool isAvailable = true;
    std::string spriteTag;
};
// Splits an entry at the first "-". The flag reads "True"/"False" in any letter case; any other
// flag counts as false (a filled cell). An entry without "-" cannot be read: an empty cell.
SavedCell ParseSavedCell(const std::string& entry);
// Splits a saved row at ",".
std::vector<std::string> SplitSavedRow(const std::string& row);

}  // namespace Orvane
