// The campaign's movers as scripts see them: kites, notes and rockets in the air with the cells
// they aim at, the birds and notes still to come, a pending clear of every hat or player, the
// finale banner.
#pragma once

#include <nlohmann/json.hpp>

namespace Orvane {
nlohmann::json MoversState();
}
