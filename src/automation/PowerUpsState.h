// The power-up panel as scripts see it: which one is selected, stock and price per kind.
#pragma once

#include <nlohmann/json.hpp>

namespace Orvane {
nlohmann::json PowerUpsState();
}
