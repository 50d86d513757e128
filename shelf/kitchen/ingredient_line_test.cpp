#include "shelf/kitchen/ingredient_line.h"

#include <gtest/gtest.h>
