#!/usr/bin/python3
"""The Cooklang export read back by a real Cooklang parser, the npm package
@tmlmt/cooklang-parser that testing/cooklang/package-lock.json pins: one
file a recipe, named for its category, number and title, with its title,
category and yield as ">> key: value" lines; and every ingredient of the
recipe (as the JSON-LD export lists them) read back from its steps in order,
with its amount and unit.

    cooklang_reader_test.py SHELF.EXE READ_BACK_SCRIPT

READ_BACK_SCRIPT is testing/cooklang/read_back.mjs, with the parser in
node_modules beside it, which setup.sh installs (npm ci); the test never
fetches it, and fails saying so when it is missing.
"""
import json
import os
import re
import subprocess
import sys
import tempfile


def metadata(text):
    return dict(re.findall(r"^>> (\w+): (.*)$", text, re.M))


def fits(ingredient, read):
    """Whether the parser's ingredient is the exported one: its amount at the
    start, then its unit, and its name and preparation within it."""
    rest = ingredient
    if read["amount"]:
        if not rest.startswith(read["amount"] + " "):
            return False
        rest = rest[len(read["amount"]) + 1:]
    if read["unit"]:
        word = rest.split(" ")[0].split("(")[0]
        if word.rstrip(".").lower() != read["unit"]:
            return False
    words = re.findall(r"\w+", read["name"] + " " + read["preparation"])
    return all(word in ingredient for word in words)


def main():
    shelf, script = sys.argv[1], sys.argv[2]
    parser = os.path.join(os.path.dirname(script), "node_modules", "@tmlmt", "cooklang-parser")
    if not os.path.isdir(parser):
        print("the Cooklang parser is not installed (%s is missing): run ./setup.sh test, "
              "which installs it" % parser)
        return 1
    exported = json.loads(subprocess.run([shelf, "export"], check=True, capture_output=True,
                                         text=True).stdout)
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([shelf, "export", "--format=cooklang", "--to", folder], check=True)
        read = json.loads(subprocess.run(["node", script, folder], check=True,
                                         capture_output=True, text=True).stdout)
        files = {}
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), encoding="ascii") as f:
                files[name] = f.read()
    if len(files) != len(exported) or len(files) != 92:
        faults.append("%d files for %d recipes" % (len(files), len(exported)))
    by_recipe = {}
    for name, text in files.items():
        meta = metadata(text)
        by_recipe[(meta.get("title"), meta.get("category"))] = (name, meta)
        if not re.fullmatch(r"[a-z]+-\d\d-[a-z0-9]+(-[a-z0-9]+)*\.cook", name):
            faults.append("%s: not a lower-case name of its category, number and title" % name)
    for recipe in exported:
        key = (recipe["name"], recipe["recipeCategory"])
        if key not in by_recipe:
            faults.append("%s (%s): no file" % key)
            continue
        name, meta = by_recipe[key]
        if meta.get("yield") != recipe.get("recipeYield"):
            faults.append("%s: yield %r, not %r" % (name, meta.get("yield"), recipe.get("recipeYield")))
        ingredients = read[name]["ingredients"]
        expected = recipe["recipeIngredient"]
        if len(ingredients) != len(expected):
            faults.append("%s: %d ingredients read back, not %d" % (name, len(ingredients), len(expected)))
        for ingredient, got in zip(expected, ingredients):
            if not fits(ingredient, got):
                faults.append("%s: %r read back as %r" % (name, ingredient, got))
    for fault in faults:
        print(fault)
    print("%d files read back, %d faults" % (len(files), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
