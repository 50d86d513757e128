// A second opinion on the kitchen's reader of ingredient lines: parse-ingredient
// (pinned in package-lock.json, installed by `npm ci --prefix
// testing/ingredient_reader` in setup.sh's test step and CI's install step,
// never fetched here) reads each line of lines.tsv, and its quantity, the
// top of its range, its unit and whether the line heads a group must agree
// with the table, but for the lines below where the two differ on purpose.
// A listed line on which they agree is an error too, so the list stays true.
//   node compare.mjs lines.tsv
import { readFileSync } from "node:fs";

let parseIngredient;
try {
  ({ parseIngredient } = await import("parse-ingredient"));
} catch {
  console.log("parse-ingredient is not installed: run ./setup.sh test " +
              "(or npm ci --prefix testing/ingredient_reader)");
  process.exit(1);
}

const onPurpose = [
  {
    why: "the book's own units (tesp., tblsp., T., t.), and Tbs., are units here",
    lines: ["1/2 tesp. Salt", "1 tesp. Vanilla", "3 tesp. Baking Powder", "2 tblsp. Butter",
      "1 tblsp. Flour", "7-8 tblsp. cold Water", "1-2 tblsp. Milk", "1 T. Butter", "1 t. Salt",
      "2 T. sugar", "1/2 t. baking soda", "1 T. vanilla", "3 Tbs. flour", "2 tbs butter"],
  },
  {
    why: "a jar, an envelope, a bar and a layer are counted as packages and pieces",
    lines: ["1 jar (7 oz.) Marshmallow Creme", "1 envelope Unflavored Gelatin",
      "3 bars (4 oz.) German Sweet Chocolate", "1 layer Yellow Delicate Cake",
      "1 envelope active dry yeast", "1 bar (4 oz) baking chocolate",
      "1 jar (12 oz) caramel sauce"],
  },
  {
    why: "large, medium and small are sizes of the thing counted, not units",
    lines: ["2 large eggs", "3 large eggs, at room temperature", "1 large egg yolk",
      "4 large egg whites", "2 medium apples, peeled and diced", "1 small onion, chopped",
      "1 medium carrot, grated"],
  },
  {
    why: "a bracketed size before a can or package makes the count one of cans or packages",
    lines: ["1 (8 ounce) package cream cheese, softened", "2 (8 ounce) packages cream cheese",
      "1 (14 ounce) can sweetened condensed milk", "2 (15 ounce) cans black beans",
      "1 (15 oz) can pumpkin puree", "1 (3.4 ounce) package instant vanilla pudding mix",
      "1 (15.25 ounce) box yellow cake mix"],
  },
  {
    why: "an amount before a can is the can's size, and the count is one can",
    lines: ["15 oz can tomatoes"],
  },
  {
    why: "1-1/2 is a mixed number as sites write it, not a range from 1 to 1/2",
    lines: ["1-1/2 cups flour", "1-1/4 teaspoons salt", "2-1/2 cups milk"],
  },
  {
    why: "fluid ounces, litres and a pinch after \"a\" are read as their units",
    lines: ["1 fl. oz. rum", "2 litres stock", "a pinch of salt"],
  },
  {
    why: "a number inside the line is no quantity of the ingredient's",
    lines: ["Zest of 1 lemon", "Juice of 1 orange"],
  },
];

const listed = new Map();
for (const group of onPurpose) for (const line of group.lines) listed.set(line, group.why);

const near = (a, b) => (a === null || b === null ? a === b : Math.abs(a - b) < 1e-3);
const value = (text) => (text === "" ? null : Number(text));

let passed = 0;
let failed = 0;
const seen = new Set();
for (const row of readFileSync(process.argv[2], "utf8").split("\n")) {
  if (row === "" || row.startsWith("#")) continue;
  const [line, quantity, top, unit] = row.split("\t");
  const [theirs] = parseIngredient(line);
  const heading = quantity === "heading";
  const agree =
    theirs !== undefined &&
    theirs.isGroupHeader === heading &&
    (heading ||
      (near(theirs.quantity, value(quantity)) &&
        near(theirs.quantity2, value(top)) &&
        (theirs.unitOfMeasureID ?? "") === unit));
  const expected = !listed.has(line);
  seen.add(line);
  if (agree === expected) {
    ++passed;
  } else {
    ++failed;
    console.log(
      `${expected ? "differs" : "agrees though listed"}: ${line} -> ` +
        JSON.stringify(theirs) + (expected ? "" : ` (${listed.get(line)})`));
  }
}
for (const line of listed.keys()) {
  if (!seen.has(line)) {
    ++failed;
    console.log(`listed but not in the table: ${line}`);
  }
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
