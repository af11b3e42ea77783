"""The tells on small fixtures: each rule fires on its sample and not on the clean twin."""

import unittest

from source import declarator_names, function_bodies, masked
from tells import (FileView, increment_styles, numbered_order, pair_order, rules_fired,
                   style_features)

FOR_PLUS_PLUS = "void f(int n) {\n  int i;\n  for (i = 0; i < n; i++) g(i);\n  for (i = 0; i < n; i++) g(i);\n"

# (rule, a file on which it fires, the same file as a person would write it)
RULE_CASES = [
    ("type then two blanks (`int  j;`)",
     "void f() {\n  int **L;\n  int  j;\n}\n", "void f() {\n  int **L;\n  int j;\n}\n"),
    ("`+= 1` / `-= 1` step in a file that uses `++`",
     FOR_PLUS_PLUS + "  for (i = 0; i < n; i += 1) g(i);\n}\n",
     FOR_PLUS_PLUS + "  for (i = 0; i < n; i++) g(i);\n}\n"),
    ("for steps of three styles in one file",
     FOR_PLUS_PLUS + "  for (i = 0; i < n; ++i) g(i);\n  for (i = 0; i < n; i += 1) g(i);\n}\n",
     FOR_PLUS_PLUS + "  for (i = 0; i < n; ++i) g(i);\n}\n"),
    ("increments of two styles in one function",
     "void f(int i) {\n  i++;\n  ++i;\n}\nvoid g(int i) {\n  i++;\n}\n",
     "void f(int i) {\n  i++;\n  i++;\n}\nvoid g(int i) {\n  ++i;\n}\n"),
    ("numbered names declared out of order",
     "void f() {\n  List_T list2;\n  List_T list1;\n}\n", "void f() {\n  List_T list1;\n  List_T list2;\n}\n"),
    ("numbered names declared out of order",
     "void f() {\n  List_T list2, list1, list3;\n}\n", "void f() {\n  List_T list1, list2, list3;\n}\n"),
    ("paired names declared out of order",
     "void f() {\n  int high, low;\n}\n", "void f() {\n  int low, high;\n}\n"),
    ("`high > low` condition",
     "void f(int low, int high) {\n  while (high > low) g();\n}\n",
     "void f(int low, int high) {\n  while (low < high) g();\n}\n"),
    ("`for (;;)` and `while (1)` in one file",
     "void f() {\n  for (;;) g();\n  while (1) g();\n}\n", "void f() {\n  for (;;) g();\n  for (;;) g();\n}\n"),
    ("types interleaved in a declaration run",
     "void f() {\n  int src;\n  struct Graph G;\n  int dst;\n}\n",
     "void f() {\n  int src;\n  int dst;\n  struct Graph G;\n}\n"),
    ("`int a;` `int b;` in a file with `int a, b;`",
     "void f() {\n  int a;\n  int b;\n  int c, d;\n}\n", "void f() {\n  int a, b;\n  int c, d;\n}\n"),
    ("3+ declarations in reverse order of first use",
     "void f() {\n  int c = 0;\n  int b = 0;\n  int a = 0;\n  g(a, b, c);\n}\n",
     "void f() {\n  int a = 0;\n  int b = 0;\n  int c = 0;\n  g(a, b, c);\n}\n"),
]


class RuleTest(unittest.TestCase):
    def test_each_rule_fires_on_its_sample_only(self):
        for rule, telling, clean in RULE_CASES:
            with self.subTest(rule=rule, text=telling):
                self.assertTrue(rules_fired(FileView(telling))[rule])
                self.assertFalse(rules_fired(FileView(clean))[rule])

    def test_every_rule_has_a_case(self):
        self.assertEqual({r for r, _, _ in RULE_CASES}, set(rules_fired(FileView(""))))

    def test_only_increments_of_a_free_style_count(self):
        code = "for (i = 0; i < n; i++) { a[k++] = f(j++); if (x) ++y; z += 1; w = q++; v += 10; }"
        self.assertEqual(increment_styles(code), {"postfix": 1, "prefix": 1, "plus_one": 1})

    def test_comments_and_strings_tell_nothing(self):
        text = FOR_PLUS_PLUS + '  puts("i += 1;");\n  /* j += 1; int  k; */\n}\n'
        self.assertFalse(any(rules_fired(FileView(text)).values()))
        self.assertEqual(style_features(FileView(text))["inc_plus_one"], 0)


class NameOrderTest(unittest.TestCase):
    def test_orders(self):
        cases = [(pair_order, "low", "high", True), (pair_order, "high", "low", False),
                 (pair_order, "minVal", "maxVal", True), (pair_order, "maxVal", "minVal", False),
                 (pair_order, "count", "size", None), (pair_order, "hor_top", "hor_bottom", True),
                 (pair_order, "L0", "R0", True), (numbered_order, "list1", "list2", True),
                 (numbered_order, "list10", "list9", False), (numbered_order, "a1", "b2", None),
                 (numbered_order, "list", "list2", None)]
        for order, first, second, expected in cases:
            with self.subTest(first=first, second=second):
                self.assertIs(order(first, second), expected)


class SourceTest(unittest.TestCase):
    def test_declarator_names(self):
        cases = [("    int b, *a = 0;", ["b", "a"]), ("  List_T list2, list1;", ["list2", "list1"]),
                 ("int x[10], y;", ["x", "y"]), ("return a, b;", []), ("int a;", []),
                 ("f(a, b);", [])]
        for line, names in cases:
            with self.subTest(line=line):
                self.assertEqual(declarator_names(line), names)

    def test_masking_keeps_lines(self):
        text = 'a /* x\ny */ "s\\"t" \'c\' // z\nb\n'
        self.assertEqual(masked(text).count("\n"), text.count("\n"))
        self.assertNotIn("x", masked(text))

    def test_a_long_member_chain_before_a_brace_is_read_in_one_pass(self):
        # A pattern that backtracked over every way of cutting such a chain took minutes here.
        code = "int f() " + "a->" * 40 + "b;\nvoid g(void) { h(); }\n"
        self.assertEqual(len(function_bodies(masked(code))), 1)


if __name__ == "__main__":
    unittest.main()
