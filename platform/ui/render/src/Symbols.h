#pragma once
// The system symbols compiled into the library (generated from platform/ui/symbols/).
#include <string_view>
#include <vector>

namespace ui::render {

struct EmbeddedSymbol {
    std::string_view name; // "backpack", "backpack.fill"
    std::string_view svg;
};
const std::vector<EmbeddedSymbol>& embeddedSymbols();

} // namespace ui::render
