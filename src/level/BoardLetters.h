// How scripts and the state see a cell: one letter per content kind, followed by one digit for
// contents with layers, stages or a counter (always present for those kinds, so a row reads
// unambiguously). Plain blocks keep their colour digit (1-6), an empty cell is '.'.
#pragma once

#include <string>

namespace Orvane {

class Block;

struct BoardLetters {
    static std::string ForCell(const Block& cell);
};

}  // namespace Orvane
