// How long a step of a recipe takes, as a person writes it and as a recipe
// page keeps it: "1 h 30 min" and the ISO 8601 duration "PT1H30M". Days,
// hours, minutes and seconds, in whole numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shelf {

// The ISO 8601 duration in words ("PT1H30M" is "1 h 30 min", "P1DT2H" is
// "1 day 2 h"), or nothing where the text is no such duration.
std::optional<std::string> duration_words(std::string_view iso);

// The duration the text gives, in words ("1 h 30 min", "90 minutes", "2 hrs,
// 5 mins", "1h30m") or as ISO 8601, written as ISO 8601 with every unit at
// most its full count ("PT1H30M"); nothing where the text gives none.
std::optional<std::string> iso_duration(std::string_view text);

}  // namespace shelf
