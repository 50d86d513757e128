#!/usr/bin/env bash
# Writes COUNT made-up recipes as one schema.org Recipe JSON-LD array on
# standard output, for the benchmark of the user's own recipes: each with a
# numbered title, ten ingredients (one in a hundred recipes has cardamom) and
# a method of four steps, some characters outside ASCII among them; numbered
# from FIRST on (default 1), so that files made in parts hold no duplicates.
#   tools/own_recipes_json.sh COUNT [FIRST] > recipes.json
set -euo pipefail
count=${1:?usage: tools/own_recipes_json.sh COUNT [FIRST]}
first=${2:-1}
awk -v count="$count" -v first="$first" 'BEGIN {
  split("flour|sugar|butter,softened|eggs|milk|baking powder|salt|vanilla|raisins|chopped walnuts|brown sugar|oats|cinnamon|nutmeg|molasses|buttermilk|cocoa|shortening", things, "|")
  split("1|2|1/2|3/4|1 1/2|2 1/4|1/3|3", amounts, "|")
  split("cups|cup|tsp.|tbsp.|oz.|lb.", units, "|")
  kinds[0] = "Loaf"; kinds[1] = "Cookies"; kinds[2] = "Cake"; kinds[3] = "Muffins"; kinds[4] = "Bars"
  printf "["
  for (i = first; i < first + count; i++) {
    printf "%s\n{\"@context\":\"https://schema.org\",\"@type\":\"Recipe\",", (i > first ? "," : "")
    printf "\"name\":\"Kitchen %s %d\",\"recipeCategory\":\"Baking\",\"recipeYield\":\"%d servings\",", kinds[i % 5], i, 8 + i % 17
    printf "\"recipeIngredient\":["
    for (j = 0; j < 10; j++) {
      thing = (i % 100 == 7 && j == 9) ? "cardamom" : things[1 + (i * 7 + j * 5) % 18]
      printf "%s\"%s %s %s\"", (j ? "," : ""), amounts[1 + (i + j) % 8], units[1 + (i * 3 + j) % 6], thing
    }
    printf "],\"recipeInstructions\":["
    printf "{\"@type\":\"HowToStep\",\"text\":\"Heat the oven to %d\\u00b0F and grease a 9x13 pan.\"},", 325 + (i % 4) * 25
    printf "{\"@type\":\"HowToStep\",\"text\":\"Cream the butter and sugar until light, then beat in the eggs one at a time and the vanilla.\"},"
    printf "{\"@type\":\"HowToStep\",\"text\":\"Sift the dry things together and stir them in by turns with the milk; fold in the rest.\"},"
    printf "{\"@type\":\"HowToStep\",\"text\":\"Bake %d\\u2013%d min., until a pick comes out clean. Cool on a rack.\"}]}", 20 + i % 30, 25 + i % 30
  }
  print "\n]"
}'
