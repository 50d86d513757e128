// The US measures the book writes, as a shopping list adds them up: a volume
// (tesp., tblsp., cup; tsp. and tbsp. too) counted in teaspoons, and a weight
// (oz., lb.) counted in ounces; and a total written back in the handiest
// unit, as the book writes amounts: "1 1/2 cups", "3 tblsp.", "1 lb.", or a
// larger unit and what is left over where no one unit writes it exactly
// ("3/4 cup + 1 1/3 tblsp.").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shelf/kitchen/amount.h"

namespace shelf {

enum class Measure { volume, weight };

struct InMeasure {
  Measure measure;
  Amount per_unit;  // teaspoons or ounces in one of the unit
};

// What the unit word measures, in any case; nothing for a unit that is no US
// measure of volume or weight ("pkg.", "can", "qt.").
std::optional<InMeasure> us_measure(std::string_view unit);

// An amount of teaspoons or ounces in the handiest unit, with the unit.
std::string handiest(Measure measure, Amount amount);

}  // namespace shelf
