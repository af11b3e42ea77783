"""The style signs a copy may show: counts for the detector, rules for a reviewer."""

import re
from itertools import combinations

from source import (declaration_runs, declarator_names, function_bodies, is_multi_declaration,
                    masked)

# Pairs people write in this order (the first before the second, `first < second`);
# next/prev and slow/fast are left out: the corpus writes them both ways.
PAIRS = [("low", "high"), ("lo", "hi"), ("l", "r"), ("left", "right"), ("start", "end"),
         ("begin", "end"), ("first", "last"), ("min", "max"), ("src", "dst"), ("x", "y"),
         ("i", "j"), ("j", "k"), ("row", "col"), ("rows", "cols"), ("width", "height"),
         ("w", "h"), ("head", "tail"), ("m", "n"), ("in", "out"),
         ("key", "value"), ("a", "b"), ("p", "q"), ("u", "v"), ("top", "bottom")]
PAIR_RANK = {pair: True for pair in PAIRS} | {(b, a): False for a, b in PAIRS}

# Increments that are a whole statement or a for step, where the style is free.
_STATEMENT_START = r"(?:^|[;{})])\s*"
_POSTFIX = re.compile(_STATEMENT_START + r"[A-Za-z_]\w*\s*(?:\+\+|--)\s*[;)]", re.M)
_PREFIX = re.compile(_STATEMENT_START + r"(?:\+\+|--)\s*[A-Za-z_]\w*\s*[;)]", re.M)
_PLUS_ONE = re.compile(_STATEMENT_START + r"[A-Za-z_]\w*\s*[+-]=\s*1\s*[;)]", re.M)
_FOR_STEP = re.compile(r"\bfor\s*\([^;()]*;[^;()]*;\s*([^()]*)\)")
_CONDITION = re.compile(r"\b(?:if|while)\s*\(\s*([A-Za-z_]\w*)\s*(<=|>=|<|>|==|!=)\s*([A-Za-z_]\w*)\s*\)")
_DOUBLE_BLANK = re.compile(r"[^\s@] {2,}[^\s@=]")
_TYPE_DOUBLE_BLANK = re.compile(
    r"^\s*(?:const\s+|static\s+|unsigned\s+|struct\s+)*[A-Za-z_]\w*(?:<[^;=()]*>)?\s*\**  +\**[A-Za-z_]\w*\s*[;=,\[]", re.M)
_NUMBERED = re.compile(r"^(.*?[A-Za-z_])(\d+)$")


def _words(name):
    return [w.lower() for w in re.findall(r"[A-Z]?[a-z]+|[A-Z]+(?![a-z])|\d+", name)]


def pair_order(first, second):
    """True when (first, second) is a known pair in its usual order, False when reversed,
    None otherwise. Words both names share at either end are set aside (`minVal`, `maxVal`)."""
    a, b = _words(first), _words(second)
    while len(a) > 1 and len(b) > 1 and a[0] == b[0]:
        a, b = a[1:], b[1:]
    while len(a) > 1 and len(b) > 1 and a[-1] == b[-1]:
        a, b = a[:-1], b[:-1]
    return PAIR_RANK.get(("".join(a), "".join(b)))


def numbered_order(first, second):
    """True for `x1` before `x2`, False for `x2` before `x1`, None for other names."""
    fa, fb = _NUMBERED.match(first), _NUMBERED.match(second)
    if not (fa and fb and fa.group(1) == fb.group(1)):
        return None
    return int(fa.group(2)) < int(fb.group(2))


def name_pairs_reversed(names, order):
    checked = [order(a, b) for a, b in combinations(names, 2)]
    return sum(c is False for c in checked), sum(c is True for c in checked)


def first_use_inversions(run, code_after):
    """Pairs of a run declared in the opposite order of their first use after the run."""
    first_use = []
    for d in run:
        m = re.search(r"\b%s\b" % re.escape(d.name), code_after)
        first_use.append(m.start() if m else len(code_after))
    pairs = list(combinations(first_use, 2))
    return sum(a > b for a, b in pairs), len(pairs)


def split_pairs(run):
    """Adjacent one-name declarations of one type without initializers (`int a;` `int b;`)."""
    return sum(a.type == b.type and not a.init and not b.init for a, b in zip(run, run[1:]))


def interleaved(types):
    return any(types[i] == types[k] != types[j]
               for i, j, k in combinations(range(len(types)), 3))


def increment_styles(code):
    return {"postfix": len(_POSTFIX.findall(code)), "prefix": len(_PREFIX.findall(code)),
            "plus_one": len(_PLUS_ONE.findall(code))}


class FileView:
    """Everything the tells read from one file, computed once."""

    def __init__(self, text):
        self.code = masked(text)
        self.lines = self.code.split("\n")
        self.runs = declaration_runs(self.lines)
        self.declarator_lists = [names for names in map(declarator_names, self.lines) if names]
        self.bodies = [self.code[s:e] for s, e in function_bodies(self.code)]
        self.styles = increment_styles(self.code)
        self.steps = [s.strip() for s in _FOR_STEP.findall(self.code)]
        self.conditions = _CONDITION.findall(self.code)
        offsets = [0]
        for line in self.lines:
            offsets.append(offsets[-1] + len(line) + 1)
        self.line_offsets = offsets


def run_tells(view):
    same_type_pairs = numbered = numbered_kept = paired = paired_kept = 0
    inversions = use_pairs = interleaving = splits = reversed_runs = 0
    for run in view.runs:
        types = [d.type for d in run]
        same_type_pairs += sum(a == b for a, b in zip(types, types[1:]))
        inv, total = first_use_inversions(run, view.code[view.line_offsets[run[-1].line + 1]:])
        inversions, use_pairs = inversions + inv, use_pairs + total
        interleaving += interleaved(types)
        splits += split_pairs(run)
        reversed_runs += len(run) > 2 and inv == total
    # Names keep their order whether declared one a line or several in one declaration.
    for names in [[d.name for d in run] for run in view.runs] + view.declarator_lists:
        r, k = name_pairs_reversed(names, numbered_order)
        numbered, numbered_kept = numbered + r, numbered_kept + k
        r, k = name_pairs_reversed(names, pair_order)
        paired, paired_kept = paired + r, paired_kept + k
    return {"same_type_adjacent": same_type_pairs, "numbered_reversed": numbered,
            "numbered_kept": numbered_kept, "paired_reversed": paired, "paired_kept": paired_kept,
            "first_use_inversion_rate": inversions / use_pairs if use_pairs else 0.0,
            "interleaved_runs": interleaving, "runs": len(view.runs), "split_pairs": splits,
            "runs_against_use": reversed_runs}


def condition_tells(view):
    less = sum(op in ("<", "<=") for _, op, _ in view.conditions)
    greater = sum(op in (">", ">=") for _, op, _ in view.conditions)
    eq_descending = sum(op in ("==", "!=") and a > b for a, op, b in view.conditions)
    eq_ascending = sum(op in ("==", "!=") and a < b for a, op, b in view.conditions)
    pair_reversed = sum(op in (">", ">=") and pair_order(b, a) is True for a, op, b in view.conditions)
    pair_kept = sum(op in ("<", "<=") and pair_order(a, b) is True for a, op, b in view.conditions)
    return {"cond_less": less, "cond_greater": greater, "cond_eq_ascending": eq_ascending,
            "cond_eq_descending": eq_descending, "cond_pair_reversed": pair_reversed,
            "cond_pair_kept": pair_kept}


def mixed_increment_functions(view):
    return sum(sum(v > 0 for v in increment_styles(body).values()) > 1 for body in view.bodies)


def step_kinds(steps):
    kinds = set()
    for step in steps:
        if re.fullmatch(r"\w+\s*(\+\+|--)", step):
            kinds.add("postfix")
        elif re.fullmatch(r"(\+\+|--)\s*\w+", step):
            kinds.add("prefix")
        elif re.fullmatch(r"\w+\s*[+-]=\s*1", step):
            kinds.add("plus_one")
    return kinds


def layout_tells(view):
    return {"multi_declarations": sum(map(is_multi_declaration, view.lines)),
            "double_blanks": len(_DOUBLE_BLANK.findall("\n".join(l.lstrip() for l in view.lines))),
            "type_double_blank": len(_TYPE_DOUBLE_BLANK.findall(view.code)),
            "for_forever": len(re.findall(r"\bfor\s*\(\s*;\s*;\s*\)", view.code)),
            "while_one": len(re.findall(r"\bwhile\s*\(\s*(?:1|true)\s*\)", view.code))}


def style_features(view):
    """Numbers for the detector; each a count, a rate or a flag."""
    f = layout_tells(view) | run_tells(view) | condition_tells(view)
    f |= {"inc_" + k: v for k, v in view.styles.items()}
    increments = sum(view.styles.values())
    f["plus_one_share"] = view.styles["plus_one"] / increments if increments else 0.0
    f["prefix_share"] = view.styles["prefix"] / increments if increments else 0.0
    f["mixed_increment_functions"] = mixed_increment_functions(view)
    f["mixed_for_steps"] = len(step_kinds(view.steps)) > 1
    f["lines"] = len(view.lines)
    return f


# Rules a reviewer applies reading only the file: each fires or not.
RULES = {
    "type then two blanks (`int  j;`)": lambda v: layout_tells(v)["type_double_blank"] > 0,
    "`+= 1` / `-= 1` step in a file that uses `++`":
        lambda v: v.styles["plus_one"] > 0 and v.styles["postfix"] + v.styles["prefix"] >= 2,
    "for steps of three styles in one file": lambda v: len(step_kinds(v.steps)) == 3,
    "increments of two styles in one function": lambda v: mixed_increment_functions(v) > 0,
    "numbered names declared out of order": lambda v: run_tells(v)["numbered_reversed"] > 0,
    "paired names declared out of order": lambda v: run_tells(v)["paired_reversed"] > 0,
    "`high > low` condition": lambda v: condition_tells(v)["cond_pair_reversed"] > 0,
    "`for (;;)` and `while (1)` in one file":
        lambda v: layout_tells(v)["for_forever"] > 0 and layout_tells(v)["while_one"] > 0,
    "types interleaved in a declaration run": lambda v: run_tells(v)["interleaved_runs"] > 0,
    "`int a;` `int b;` in a file with `int a, b;`":
        lambda v: run_tells(v)["split_pairs"] > 0 and layout_tells(v)["multi_declarations"] > 0,
    "3+ declarations in reverse order of first use": lambda v: run_tells(v)["runs_against_use"] > 0,
}


def rules_fired(view):
    return {name: bool(rule(view)) for name, rule in RULES.items()}
