// Reads every .cook file of a folder with the Cooklang parser the tests pin
// (package-lock.json) and prints, as JSON, what it read of each: its sections
// and the ingredients its steps mark, in order, each with its amount, unit
// and preparation as the parser gives them.
//   node read_back.mjs FOLDER
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { Recipe } from "@tmlmt/cooklang-parser";

function number(value) {
  return value.type === "fraction" ? `${value.num}/${value.den}` : String(value.value);
}

function amount(quantity) {
  if (!quantity) return "";
  if (quantity.type === "range") return `${number(quantity.min)}-${number(quantity.max)}`;
  return number(quantity.value);
}

const folder = process.argv[2];
const read = {};
for (const name of readdirSync(folder).filter((n) => n.endsWith(".cook")).sort()) {
  const recipe = new Recipe(readFileSync(join(folder, name), "utf8"));
  const ingredients = [];
  const sections = [];
  for (const section of recipe.sections) {
    if (section.name) sections.push(section.name);
    for (const block of section.content) {
      if (block.type !== "step") continue;
      for (const item of block.items) {
        if (item.type !== "ingredient") continue;
        const ingredient = recipe.ingredients[item.index];
        const part = ingredient.quantityParts?.[item.quantityPartIndex ?? 0];
        ingredients.push({
          name: ingredient.name,
          amount: part ? amount(part.value) : "",
          unit: (part && part.unit) || "",
          preparation: ingredient.preparation || "",
        });
      }
    }
  }
  read[name] = { sections, ingredients };
}
process.stdout.write(JSON.stringify(read));
