#!/usr/bin/python3
"""The JSON-LD export read back by a real recipe importer, Debian's
python3-recipe-scrapers, as a recipe manager reads a page: each recipe
wrapped in a plain HTML page, read in wild mode. Every recipe must come back
with its title, category, every ingredient, every step (a section as its
name followed by its steps), and its yield as that reader counts it; a
recipe that gives no yield must give the reader none.

    json_ld_reader_test.py SHELF.EXE
"""
import html
import json
import subprocess
import sys

from recipe_scrapers import scrape_html

# The words of our yields that this reader counts as items; any other it
# counts as servings.
ITEM_WORDS = {"cookies", "cups"}


def page(recipe):
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>"
            + html.escape(recipe["name"]) + "</title>\n"
            + "<script type=\"application/ld+json\">" + json.dumps(recipe)
            + "</script>\n</head><body><h1>" + html.escape(recipe["name"])
            + "</h1></body></html>\n")


def instructions(recipe):
    lines = []
    for item in recipe["recipeInstructions"]:
        if item["@type"] == "HowToSection":
            lines.append(item["name"])
            lines.extend(step["text"] for step in item["itemListElement"])
        else:
            lines.append(item["text"])
    return "\n".join(lines)


def counted(yield_text):
    """The yield as this reader gives it: a range by its larger end, then
    items or servings by the word."""
    count, word = yield_text.split(" ", 1)
    number = int(count.split("-")[-1])
    kind = "item" if word in ITEM_WORDS else "serving"
    return "%d %s%s" % (number, kind, "" if number == 1 else "s")


def main():
    exported = json.loads(subprocess.run([sys.argv[1], "export"], check=True,
                                         capture_output=True, text=True).stdout)
    faults = []
    for number, recipe in enumerate(exported, 1):
        where = "%d %s" % (number, recipe["name"])
        read = scrape_html(page(recipe), org_url="http://localhost/recipes/%d" % number,
                           wild_mode=True)
        got = {
            "title": (read.title(), recipe["name"]),
            "category": (read.category(), recipe["recipeCategory"]),
            "ingredients": (read.ingredients(), recipe["recipeIngredient"]),
            "instructions": (read.instructions(), instructions(recipe)),
        }
        if "recipeYield" in recipe:
            got["yield"] = (read.yields(), counted(recipe["recipeYield"]))
        else:
            try:
                got["yield"] = (read.yields(), None)
            except Exception:  # the reader finds no yield, as it should
                pass
        for what, (read_back, expected) in got.items():
            if read_back != expected:
                faults.append("%s: %s read back as %r, not %r" % (where, what, read_back, expected))
    for fault in faults:
        print(fault)
    print("%d recipes read back, %d faults" % (len(exported), len(faults)))
    return 1 if faults or len(exported) != 92 else 0


if __name__ == "__main__":
    sys.exit(main())
