// The cookbook site read by a real browser: Debian's chromium, headless,
// driven by playwright-core, with axe-core for accessibility. The site is
// exported from the whole book and two own recipes of the shapes that break
// pages (markup and a script's end in the title, a word and an address too
// long for a phone's line), then:
//   - no page scrolls sideways at 360 or 1280 px, and its text is 16 px or more;
//   - axe-core finds no serious or critical fault;
//   - no script runs: the policy is there, no dialog opens, the title reads
//     as the text it is, and the page's only script is its JSON-LD;
//   - printed to PDF (read back with poppler's pdftotext), book.html starts
//     every recipe on a page of its own, keeps each list of ingredients on one
//     page and shows no navigation;
//   - a second export into the same folder is refused and writes nothing,
//     unless --force, which replaces the export's files.
//
//     node site_check.mjs SHELF.EXE
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const here = path.dirname(new URL(import.meta.url).pathname);
let chromium, axeSource;
try {
  ({ chromium } = await import("playwright-core"));
  axeSource = fs.readFileSync(path.join(here, "node_modules/axe-core/axe.min.js"), "utf8");
} catch {
  console.log("the site check's packages are missing: run ./setup.sh test " +
              "(or npm ci --prefix testing/site_check)");
  process.exit(1);
}

const shelf = process.argv[2];
const faults = [];
const fault = (text) => faults.push(text);

const ownRecipes = `category 7: MY RECIPES
name: My Recipes
heading column: 35
menu gap: no

recipe 1: <script>alert(1)</script> and </script>
title column: 27
yield: 6 servings
+|500 ml <b>cream</b> & </script>
+|4 eggs
|
|Heat it <img src=x onerror=alert(2)> gently.

recipe 2: DONAUDAMPFSCHIFFFAHRTSGESELLSCHAFTSKAPITAENSKAJUETENKUCHEN
title column: 9
+|1 kg Pflaumen
|
|https://example.org/a/very/long/address/without/any/break/in/it/zzzzz
`;
const hostileTitle = "<script>alert(1)</script> and </script>";

function exported(env, folder, ...options) {
  return spawnSync(shelf, ["export", "--format=html", "--to", folder, ...options],
                   { env: { ...process.env, ...env }, encoding: "utf8" });
}

function chromiumOnPath() {
  for (const dir of (process.env.PATH || "").split(":")) {
    const file = path.join(dir, "chromium");
    if (dir && fs.existsSync(file)) return file;
  }
  console.log("chromium is not on PATH: run ./setup.sh test (or apt-get install chromium)");
  process.exit(1);
}

// What the page shows of its width, type size and scripts, read in the page.
function layoutOf() {
  const root = document.documentElement;
  let smallest = Infinity;
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    if (!node.textContent.trim() || !element.getClientRects().length) continue;
    smallest = Math.min(smallest, parseFloat(getComputedStyle(element).fontSize));
  }
  return { scrollWidth: root.scrollWidth, clientWidth: root.clientWidth, smallest };
}

async function checkLayout(page, name) {
  for (const width of [360, 1280]) {
    await page.setViewportSize({ width, height: 800 });
    const seen = await page.evaluate(layoutOf);
    if (seen.scrollWidth > seen.clientWidth)
      fault(`${name} at ${width} px is ${seen.scrollWidth} px wide`);
    if (seen.smallest < 16) fault(`${name} at ${width} px has text of ${seen.smallest} px`);
  }
  // axe is evaluated through the browser's devtools, which the page's policy does not stop.
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => axe.run(document, { resultTypes: ["violations"] }));
  for (const v of result.violations) {
    if (v.impact === "serious" || v.impact === "critical")
      fault(`${name}: ${v.impact} ${v.id}: ${v.help} (${v.nodes.map((n) => n.target).join(" ")})`);
  }
}

async function checkNoScript(page) {
  const seen = await page.evaluate(() => ({
    policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content,
    h1: document.querySelector("h1").textContent,
    scripts: [...document.scripts].map((s) => s.type),
    jsonLdName: JSON.parse(document.querySelector('script[type="application/ld+json"]').textContent).name,
    images: document.images.length,
    bold: document.querySelectorAll("main b").length,
  }));
  if (!seen.policy?.includes("script-src 'none'")) fault(`mine-1.html has the policy ${seen.policy}`);
  // The title in capitals, as own recipes' titles stand; the JSON-LD keeps the
  // name as it came, its "<" written as the character reference a reader
  // takes back.
  if (seen.h1 !== hostileTitle.toUpperCase())
    fault(`mine-1.html's h1 reads ${JSON.stringify(seen.h1)}`);
  if (seen.jsonLdName.replaceAll("&lt;", "<") !== hostileTitle)
    fault(`mine-1.html's JSON-LD name is ${seen.jsonLdName}`);
  if (seen.scripts.join() !== "application/ld+json") fault(`mine-1.html has scripts ${seen.scripts}`);
  if (seen.images || seen.bold) fault("mine-1.html made elements of its recipe's text");
}

// Text with no white space, as it is compared with the PDF's, where lines
// may wrap anywhere.
const squeezed = (text) => text.replace(/\s+/g, "");

// The PDF's pages as text.
function pdfPages(file) {
  const text = spawnSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8" }).stdout;
  return text.split("\f").map(squeezed);
}

async function checkPrint(page, folder) {
  await page.emulateMedia({ media: "print" });
  const recipes = await page.evaluate(() => [...document.querySelectorAll("article")].map((a) => {
    const items = [...a.querySelectorAll(".ingredients li")].map((li) => li.textContent);
    return { title: a.querySelector("h2").textContent, first: items[0], last: items.at(-1) };
  }));
  const file = path.join(folder, "book.pdf");
  await page.pdf({ path: file, format: "A4" });
  const pages = pdfPages(file);
  if (pages[0].includes("Allcategories")) fault("the printed book shows its navigation");
  let at = 0;
  for (const recipe of recipes) {
    const title = squeezed(recipe.title);
    const start = pages.findIndex((text, n) => n > at && text.startsWith(title));
    if (start < 0) {
      fault(`the printed book starts no page with ${recipe.title}`);
      continue;
    }
    at = start;
    const list = pages.slice(start).findIndex((text) => text.includes(squeezed(recipe.first)));
    if (list < 0 || !pages[start + list].includes(squeezed(recipe.last)))
      fault(`the printed book splits the ingredients of ${recipe.title}`);
  }
  console.log(`book.html printed on ${pages.filter((p) => p).length} pages, ${recipes.length} recipes`);
}

function checkRefusals(env, site, folder) {
  const again = exported(env, site);
  if (again.status !== 1 || !again.stderr.includes("is there already") ||
      !again.stderr.includes("nothing was written"))
    fault(`a second export into the folder gave ${again.status}: ${again.stderr}`);
  const replaced = exported(env, site, "--force");
  if (replaced.status !== 0 || !/^wrote \d+ files into /.test(replaced.stderr))
    fault(`a second export with --force gave ${replaced.status}: ${replaced.stderr}`);
  const notFolder = exported(env, path.join(site, "index.html"));
  if (notFolder.status !== 1 || !notFolder.stderr.includes("not a folder"))
    fault(`an export into a file gave ${notFolder.status}: ${notFolder.stderr}`);
  const named = spawnSync(shelf, ["export", "--format=html", "nosuchcake", "--to", folder],
                          { env: { ...process.env, ...env }, encoding: "utf8" });
  if (named.status !== 1) fault(`an unknown name gave ${named.status}: ${named.stderr}`);
}

async function main() {
  const browserPath = chromiumOnPath();
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "site-check-"));
  const data = path.join(folder, "data");
  fs.mkdirSync(path.join(data, "ovencraftworks"), { recursive: true });
  fs.writeFileSync(path.join(data, "ovencraftworks/my-recipes.txt"), ownRecipes);
  const env = { XDG_DATA_HOME: data };
  const site = path.join(folder, "site");
  fs.mkdirSync(site);
  const made = exported(env, site);
  if (made.status !== 0) throw new Error(`the export failed: ${made.stderr}`);
  checkRefusals(env, site, folder);
  const recipePages = fs.readdirSync(site).filter((f) => /^[a-z]+-\d+\.html$/.test(f));
  const longest = recipePages.reduce((a, b) =>
    fs.statSync(path.join(site, a)).size >= fs.statSync(path.join(site, b)).size ? a : b);
  const browser = await chromium.launch({
    executablePath: browserPath,
    args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update",
           "--no-first-run"],
  });
  try {
    const page = await browser.newPage();
    page.on("dialog", (dialog) => {
      fault(`a script opened a dialog: ${dialog.message()}`);
      dialog.dismiss();
    });
    page.on("pageerror", (error) => fault(`a script ran and failed: ${error.message}`));
    for (const name of ["index.html", "cakes.html", longest, "mine-1.html", "mine-2.html", "book.html"]) {
      await page.goto("file://" + path.join(site, name));
      await checkLayout(page, name);
      if (name === "mine-1.html") await checkNoScript(page);
      if (name === "book.html") await checkPrint(page, folder);
    }
  } finally {
    await browser.close();
  }
  fs.rmSync(folder, { recursive: true, force: true });
  console.log(`${recipePages.length} recipe pages, the longest ${longest}`);
}

await main();
for (const text of faults) console.log(text);
console.log(`site check: ${faults.length} faults`);
process.exit(faults.length ? 1 : 0);
