#pragma once
// The AssetTable of the web interface built into this program (generated from web/dist).

#include "assets/asset_table.hpp"

namespace fotivela {

AssetTable embedded_assets();

}  // namespace fotivela
