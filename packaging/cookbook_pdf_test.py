#!/usr/bin/env python3
"""The cookbook as PDF through the installed launcher, read back with poppler.

Installs the build into a folder of its own, then runs `ovencraftworks export
--format=pdf` as a user types it and reads what it wrote with poppler's
pdftotext, pdfinfo, pdffonts and pdftohtml: every recipe's title and
ingredient words stand in order, the contents' page numbers are the pages the
recipes stand on, a recipe's mention of another links to the other's page,
every font is embedded, the paper is A4 or Letter as asked, the own recipes
are a part of their own; and the refusals.

    packaging/cookbook_pdf_test.py BUILD_DIR
"""
import html
import json
import os
import pty
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD = None
WORK = None
LAUNCHER = None
TYPESETTER = None


def run(args, env=None, **kwargs):
    return subprocess.run([LAUNCHER] + args, capture_output=True, env=env or ENV, **kwargs)


def pdf(args, name="book.pdf", env=None):
    path = os.path.join(WORK, name)
    ran = run(["export", "--format=pdf"] + args + ["--to", path], env=env)
    if ran.returncode != 0:
        raise AssertionError(ran.stderr.decode())
    return path


def poppler(tool, *args):
    return subprocess.run([tool, *args], capture_output=True, check=True, text=True).stdout


def pages_text(path):
    """Each page's text, from page 1."""
    return poppler("pdftotext", "-raw", path, "-").split("\f")[:-1]


def head(page):
    """The page's running head: drawn last, it is the last line of its text."""
    return page.rstrip("\n").split("\n")[-1]


def words(text):
    """The words of three letters or more, less the unit words the exports spell their own ways."""
    units = {"tsp", "tbsp", "tesp", "tblsp"}
    return [w for w in re.findall(r"[A-Za-z]{3,}", text) if w.lower() not in units]


class WholeBook(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.path = pdf([])
        cls.pages = pages_text(cls.path)
        cls.recipes = json.loads(run(["export", "--format=jsonld"]).stdout)

    def test_every_title_and_ingredient_in_order(self):
        body = "\n".join(page for n, page in enumerate(self.pages)
                         if n > 0 and head(page).split()[0] not in ("Contents", "Index"))
        at = 0
        for recipe in self.recipes:
            title = recipe["name"]
            found = body.find(title + "\n", at)
            self.assertGreaterEqual(found, 0, title)
            at = found
            for word in words(" ".join(recipe["recipeIngredient"])):
                found = body.find(word, at)
                self.assertGreaterEqual(found, 0, f"{title}: {word}")
                at = found

    def test_the_contents_name_the_pages_the_recipes_stand_on(self):
        contents = [n for n, page in enumerate(self.pages) if head(page).startswith("Contents ")]
        entries = []
        for n in contents:
            for line in self.pages[n].splitlines():
                m = re.fullmatch(r"(.+) (\d+)", line)
                if m and line != head(self.pages[n]):
                    entries.append((m.group(1), int(m.group(2))))
        self.assertEqual(len(entries), 92)
        for title, page in entries:
            self.assertIn(title + "\n", self.pages[page - 1], f"{title} on page {page}")
        self.assertEqual([t for t, _ in entries], [r["name"] for r in self.recipes])

    def test_six_parts_each_from_a_new_page_with_its_running_head(self):
        for part in ["Snacks", "Fudge and Candy", "Muffins and Biscuits", "Cookies",
                     "Cakes and Frosting", "Pies"]:
            self.assertIn(part, self.pages[0])
        heads = [head(page) for page in self.pages[1:]]
        self.assertTrue(all(re.fullmatch(r".+ \d+", head) for head in heads), heads)
        first_recipes = {"Snacks": "CHERRY BLINKS", "Pies": "FRUIT PIES"}
        for part, title in first_recipes.items():
            page = next(p for p in self.pages if re.fullmatch(re.escape(part) + r" \d+", head(p)))
            self.assertTrue(page.startswith(title + "\n"), page[:80])
        self.assertTrue(head(self.pages[-1]).startswith("Index "))

    def test_a_mention_of_a_recipe_links_to_its_page(self):
        xml = poppler("pdftohtml", "-xml", "-stdout", "-i", self.path)
        frosting = next(n + 1 for n, p in enumerate(self.pages) if p.startswith("CHOCOLATE FROSTING\n")
                        or "\nCHOCOLATE FROSTING\n" in p)
        links = re.findall(r'<a href="[^"#]*#(\d+)">([^<]*)</a>', xml)
        mentions = [int(page) for page, text in links if text.startswith("CHOCOLATE FROSTING")]
        self.assertGreaterEqual(len(mentions), 3)  # the contents, the index, and the cakes
        self.assertEqual(set(mentions), {frosting})

    def test_the_outline_holds_the_parts_and_their_recipes_at_their_pages(self):
        xml = poppler("pdftohtml", "-xml", "-stdout", "-i", self.path)
        outline = xml[xml.index("<outline>"):]
        items = re.findall(r'<item page="(\d+)">([^<]*)</item>', outline)
        titles = [html.unescape(t) for _, t in items]
        self.assertEqual(titles[0], "Contents")
        self.assertEqual(titles[-1], "Index")
        self.assertEqual(titles[1:3], ["Snacks", "CHERRY BLINKS"])
        self.assertEqual(len(items), 1 + 6 + 92 + 1)
        parts = {"Snacks", "Fudge and Candy", "Muffins and Biscuits", "Cookies",
                 "Cakes and Frosting", "Pies"}
        for page, title in items[1:-1]:
            title, text = html.unescape(title), self.pages[int(page) - 1]
            if title in parts:
                self.assertEqual(head(text), f"{title} {page}")
            else:
                self.assertIn(title + "\n", text)

    def test_every_font_is_embedded_and_the_fractions_are_set(self):
        fonts = poppler("pdffonts", self.path).splitlines()[2:]
        self.assertTrue(fonts)
        for font in fonts:
            self.assertIn(" yes yes yes ", font)
        text = "\n".join(self.pages)
        self.assertIn("1½ Cups Sugar", text)
        self.assertNotIn(" 1/2 ", text)


class Paper(unittest.TestCase):
    def test_a4_letter_and_the_papersize_variable(self):
        cases = [(["--paper=a4"], {}, "595.276 x 841.89"), (["--paper=letter"], {}, "612 x 792"),
                 ([], {"PAPERSIZE": "letter"}, "612 x 792"), ([], {"PAPERSIZE": "a4"}, "595.276 x 841.89"),
                 (["--paper=a4"], {"PAPERSIZE": "letter"}, "595.276 x 841.89")]
        for args, variables, size in cases:
            path = pdf(["cakes/29"] + args, env={**ENV, **variables})
            self.assertIn("Page size:       " + size, poppler("pdfinfo", path), (args, variables))
            for line in poppler("pdftotext", "-bbox", path, "-").splitlines():
                box = re.search(r'xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)"', line)
                if box and "<word" in line:
                    width, height = map(float, size.split(" x "))
                    x0, y0, x1, y1 = map(float, box.groups())
                    margin = 15 * 72 / 25.4
                    self.assertTrue(x0 >= margin and y0 >= margin and x1 <= width - margin and
                                    y1 <= height - margin, line)

    @unittest.skipUnless(shutil.which("localedef"), "no localedef to make a locale with")
    def test_the_locales_paper_unless_the_locale_is_c(self):
        locales = os.path.join(WORK, "locales")
        os.makedirs(locales, exist_ok=True)
        made = subprocess.run(["localedef", "-i", "en_US", "-f", "UTF-8",
                               os.path.join(locales, "en_US.UTF-8")], capture_output=True)
        if not os.path.isdir(os.path.join(locales, "en_US.UTF-8")):
            self.skipTest("en_US cannot be made: " + made.stderr.decode())
        american = {**ENV, "LOCPATH": locales, "LC_PAPER": "en_US.UTF-8"}
        cases = [(american, "612 x 792"), ({**american, "PAPERSIZE": "a4"}, "595.276 x 841.89")]
        for env, size in cases:
            self.assertIn("Page size:       " + size, poppler("pdfinfo", pdf(["cakes/29"], env=env)))


class Output(unittest.TestCase):
    def test_to_standard_output_one_recipe_scaled(self):
        ran = run(["export", "--format=pdf", "cakes/29", "--scale", "2"])
        self.assertEqual(ran.returncode, 0, ran.stderr)
        self.assertTrue(ran.stdout.startswith(b"%PDF-"))
        path = os.path.join(WORK, "scaled.pdf")
        with open(path, "wb") as out:
            out.write(ran.stdout)
        text = poppler("pdftotext", "-raw", path, "-")
        self.assertIn("CARROT CAKE", text)
        self.assertIn("Scaled by 2", text)

    def test_the_own_recipes_are_a_seventh_part(self):
        home = tempfile.mkdtemp(dir=WORK)
        env = {**ENV, "XDG_DATA_HOME": home}
        family = os.path.join(os.path.dirname(os.path.abspath(__file__)), "examples", "family.json")
        self.assertEqual(run(["import", family], env=env).returncode, 0)
        pages = pages_text(pdf([], "own.pdf", env))
        self.assertIn("My Recipes", pages[0])
        text = "\n".join(pages)
        self.assertIn("GRANDMA'S OATMEAL COOKIES", text)
        mine = pages_text(pdf(["mine"], "mine.pdf", env))
        self.assertNotIn("Snacks", mine[0])
        self.assertIn("LEMON LOAF", "\n".join(mine))

    def test_refusals_in_one_line_and_no_file_left(self):
        missing = os.path.join(WORK, "no such folder", "book.pdf")
        cases = [(["--to", missing], 1, "there is no folder"),
                 (["--to", WORK], 1, "it is a folder"),
                 (["no such cake", "--to", os.path.join(WORK, "x.pdf")], 1, "no category or recipe"),
                 (["cakes", "--scale", "2", "--to", os.path.join(WORK, "x.pdf")], 2, "--scale"),
                 (["--paper=legal", "--to", os.path.join(WORK, "x.pdf")], 2, "a4 or letter"),
                 (["mine", "--to", os.path.join(WORK, "x.pdf")], 1, "no recipes of your own")]
        for args, status, says in cases:
            ran = run(["export", "--format=pdf"] + args)
            self.assertEqual(ran.returncode, status, args)
            self.assertEqual(ran.stderr.decode().count("\n"), 1, ran.stderr)
            self.assertIn(says, ran.stderr.decode())
            self.assertEqual(ran.stdout, b"")
        self.assertFalse(os.path.exists(os.path.join(WORK, "x.pdf")))
        self.assertEqual([n for n in os.listdir(WORK) if n.startswith(".ovencraftworks")], [])

    def test_a_reader_going_away_ends_it_quietly(self):
        with subprocess.Popen([LAUNCHER, "export", "--format=pdf"], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, env=ENV) as export:
            self.assertEqual(export.stdout.read(100)[:5], b"%PDF-")
            export.stdout.close()
            self.assertEqual(export.stderr.read(), b"")

    def test_a_file_the_size_limit_stops_is_told_and_left_out(self):
        path = os.path.join(WORK, "limited.pdf")
        ran = run(["export", "--format=pdf", "--to", path],
                  preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (60000, 60000)))
        self.assertEqual(ran.returncode, 1)
        self.assertEqual(ran.stderr.decode().count("\n"), 1, ran.stderr)
        self.assertIn("cannot write the PDF", ran.stderr.decode())
        self.assertFalse(os.path.exists(path))
        self.assertEqual([n for n in os.listdir(WORK) if n.startswith(".ovencraftworks")], [])

    def test_a_terminal_is_refused(self):
        leader, follower = pty.openpty()
        ran = subprocess.run([LAUNCHER, "export", "--format=pdf", "cakes/29"], stdout=follower,
                             stderr=subprocess.PIPE, env=ENV)
        os.close(follower)
        os.close(leader)
        self.assertEqual(ran.returncode, 2)
        self.assertIn("not for the terminal", ran.stderr.decode())
        self.assertEqual(ran.stderr.decode().count("\n"), 1)


class Typesetter(unittest.TestCase):
    """The typesetter on its own, with texts the book never has."""

    def typeset(self, title, ingredient, steps=("Mix.",)):
        book = {"title": "T", "parts": [{"name": "My Recipes", "word": "mine", "own": True, "recipes": [
            {"name": "mine/1", "title": title, "yield": "", "note": "", "ingredients": [ingredient],
             "method": [{"name": "", "steps": list(steps)}], "author": "Ana", "source": "x.json"}]}]}
        return subprocess.run([TYPESETTER], input=json.dumps(book).encode(), capture_output=True)

    def pages(self, ran, name):
        self.assertEqual(ran.returncode, 0, ran.stderr)
        path = os.path.join(WORK, name)
        with open(path, "wb") as out:
            out.write(ran.stdout)
        return pages_text(path)

    def test_a_long_recipe_breaks_between_steps_under_its_title_continued(self):
        steps = [f"Step {n}: stir the batter well and " + "fold it over again " * 12 + "until done."
                 for n in range(1, 41)]
        pages = self.pages(self.typeset("LONG CAKE", "1 cup flour", steps), "long.pdf")
        recipe_pages = [p for p in pages if head(p).startswith("My Recipes ")]
        self.assertGreater(len(recipe_pages), 2)
        self.assertTrue(recipe_pages[0].startswith("LONG CAKE\n"))
        for page in recipe_pages[1:]:
            self.assertTrue(page.startswith("LONG CAKE (continued)\n"), page[:60])
        flowing = [" ".join(page.split("\n")) for page in recipe_pages]
        for step in steps:
            self.assertEqual(sum(step in text for text in flowing), 1, step[:8])

    def test_a_step_longer_than_a_page_goes_on_between_its_lines(self):
        step = " ".join(f"word{n}" for n in range(2500))
        pages = self.pages(self.typeset("VERY LONG CAKE", "1 cup flour", [step]), "longer.pdf")
        text = " ".join(" ".join(p.split("\n")[:-2]) for p in pages)
        self.assertIn("word0 ", text)
        self.assertIn("word2499", text)

    def test_a_script_the_main_font_lacks_comes_from_another_font(self):
        ran = self.typeset("抹茶のケーキ", "2 cups 抹茶")
        self.assertEqual(ran.stderr, b"")
        self.assertIn("抹茶のケーキ", "\n".join(self.pages(ran, "cjk.pdf")))
        fonts = poppler("pdffonts", os.path.join(WORK, "cjk.pdf"))
        self.assertIn("Noto", fonts)
        self.assertNotIn(" no ", fonts)

    def test_a_character_no_font_has_is_told_in_one_line(self):
        ran = self.typeset("CAKE \U000F0001", "1 cup flour")
        self.assertEqual(ran.returncode, 0)
        self.assertEqual(ran.stderr.decode().count("\n"), 1, ran.stderr)
        self.assertIn("U+F0001", ran.stderr.decode())

    def test_damaged_json_is_refused(self):
        ran = subprocess.run([TYPESETTER], input=b"{", capture_output=True)
        self.assertEqual(ran.returncode, 1)
        self.assertEqual(ran.stdout, b"")
        self.assertTrue(ran.stderr.startswith(b"ovencraftworks: "))


def main():
    global BUILD, WORK, LAUNCHER, TYPESETTER, ENV
    BUILD = sys.argv.pop(1)
    with tempfile.TemporaryDirectory(prefix="ovencraft-pdf-") as work:
        WORK = work
        prefix = os.path.join(work, "the prefix")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        LAUNCHER = os.path.join(prefix, "bin", "ovencraftworks")
        TYPESETTER = os.path.join(prefix, "lib", "ovencraftworks", "TYPESET.EXE")
        ENV = {k: v for k, v in os.environ.items() if k not in ("PAPERSIZE", "LC_ALL", "LC_PAPER", "LANG")}
        ENV["XDG_DATA_HOME"] = os.path.join(work, "no own recipes")
        ENV["HOME"] = work
        unittest.main(verbosity=1)


if __name__ == "__main__":
    main()
