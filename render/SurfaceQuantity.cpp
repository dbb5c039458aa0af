/*
 * Maps each SurfaceQuantity to its name and menu caption through a table indexed by the enum's
 * value. FindSurfaceQuantity searches the names in kSurfaceQuantities' order, and QuantityNameList
 * lists them in that order.
 */
#include "render/SurfaceQuantity.h"

#include <cstddef>

namespace {

struct QuantityNames {
  std::string_view name, caption;
};

// In the order of SurfaceQuantity.
constexpr std::array<QuantityNames, kSurfaceQuantities.size()> kNames{{
    {"Height", "Height"},
    {"YorkTime", "York Time"},
    {"EnergyDensity", "Energy Density"},
    {"Shape", "Shape"},
    {"G00", "g00"},
}};

// Indexes by the enum's underlying value, so kNames must keep the enum's order. Its size is tied
// to kSurfaceQuantities.
const QuantityNames& NamesOf(SurfaceQuantity quantity) { return kNames[static_cast<std::size_t>(quantity)]; }

}  // namespace

std::string_view QuantityName(SurfaceQuantity quantity) { return NamesOf(quantity).name; }
std::string_view QuantityCaption(SurfaceQuantity quantity) { return NamesOf(quantity).caption; }

// Exact, case-sensitive comparison with the names, not the captions. Any other text gives nullopt.
std::optional<SurfaceQuantity> FindSurfaceQuantity(std::string_view name) {
  for (const SurfaceQuantity quantity : kSurfaceQuantities)
    if (QuantityName(quantity) == name) return quantity;
  return std::nullopt;
}

std::string QuantityNameList() {
  std::string list;
  for (const SurfaceQuantity quantity : kSurfaceQuantities) {
    // Each name after the first gets ", " except the last, which gets " or ". A single name would
    // stand alone.
    if (!list.empty()) list += quantity == kSurfaceQuantities.back() ? " or " : ", ";
    list += QuantityName(quantity);
  }
  return list;
}
