#!/usr/bin/python3
"""The cookbook site's recipe pages read by a real recipe importer, Debian's
python3-recipe-scrapers, as a recipe manager reads a served page: each page,
reached by the links from index.html through its category's page, must carry
the very object the JSON-LD export writes for its recipe, and the reader must
take from it the title, category, ingredients, steps and yield it takes from
the export's object in a plain page; an own recipe with markup and a
script's end in its text among them.

    site_reader_test.py SHELF.EXE
"""
import json
import os
import re
import subprocess
import sys
import tempfile

from recipe_scrapers import scrape_html

OWN_RECIPES = """category 7: MY RECIPES
name: My Recipes
heading column: 35
menu gap: no

recipe 1: <script>alert(1)</script> and </script> & "more"
title column: 27
yield: 6 servings
+|500 ml <b>cream</b> & </script>
|
|Heat it <!-- gently -->.
"""
JSON_LD = re.compile(r'<script type="application/ld\+json">(.*?)</script>', re.S)
LINK = re.compile(r'<li><a href="([a-z]+(?:-\d+)?\.html)">')


def links(folder, page):
    """The pages the page's main content links to, in order."""
    with open(os.path.join(folder, page), encoding="utf-8") as file:
        return LINK.findall(file.read().split("<main", 1)[1])


def plain_page(recipe):
    """The export's object alone in a plain page, as json_ld_reader_test.py
    wraps it (its < > & escaped, which JSON allows, so that it stays whole)."""
    text = json.dumps(recipe)
    for c in "<>&":
        text = text.replace(c, "\\u%04x" % ord(c))
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
            + "<script type=\"application/ld+json\">" + text + "</script>\n"
            + "</head><body></body></html>\n")


def read_back(html, number):
    read = scrape_html(html, org_url="http://localhost/site/%d.html" % number, wild_mode=True)
    got = {"title": read.title(), "category": read.category(),
           "ingredients": read.ingredients(), "instructions": read.instructions()}
    try:
        got["yield"] = read.yields()
    except Exception:  # the reader finds no yield
        got["yield"] = None
    return got


def main():
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        os.makedirs(os.path.join(folder, "ovencraftworks"))
        with open(os.path.join(folder, "ovencraftworks", "my-recipes.txt"), "w") as file:
            file.write(OWN_RECIPES)
        env = dict(os.environ, XDG_DATA_HOME=folder)
        exported = json.loads(subprocess.run([sys.argv[1], "export"], check=True, env=env,
                                             capture_output=True, text=True).stdout)
        site = os.path.join(folder, "site")
        os.mkdir(site)
        subprocess.run([sys.argv[1], "export", "--format=html", "--to", site], check=True, env=env)
        pages = [name for part in links(site, "index.html") for name in links(site, part)]
        if len(pages) != len(exported):
            faults.append("%d recipe pages for %d recipes" % (len(pages), len(exported)))
        for number, (name, recipe) in enumerate(zip(pages, exported), 1):
            with open(os.path.join(site, name), encoding="utf-8") as file:
                html = file.read()
            carried = [json.loads(text) for text in JSON_LD.findall(html)]
            if carried != [recipe]:
                faults.append("%s carries %r, not the export's %r" % (name, carried, recipe))
            got, wanted = read_back(html, number), read_back(plain_page(recipe), number)
            for what in wanted:
                if got[what] != wanted[what]:
                    faults.append("%s: %s read back as %r, not %r"
                                  % (name, what, got[what], wanted[what]))
    for fault in faults:
        print(fault)
    print("%d recipe pages read back, %d faults" % (len(pages), len(faults)))
    return 1 if faults or len(pages) != 93 else 0


if __name__ == "__main__":
    sys.exit(main())
