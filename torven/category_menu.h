// TORVEN's category menus: Snacks, Fudge and Candy, Muffins and Biscuits,
// Cookies and Pies, each listing its recipes and a return entry.
#pragma once

#include "kit/console/console.h"

namespace torven {

// Runs the menu of a category until its return entry is chosen.
void run_category_menu(kit::Console& console, int category_number);

}  // namespace torven
