"""A light C/C++ reading: comments and literals masked, tokens, declaration runs,
function bodies. Heuristic by design: it reads the way a reviewer skims."""

import re
from dataclasses import dataclass

_LEXEME = re.compile(r"""
    (?P<comment>//[^\n]*|/\*.*?(?:\*/|\Z))
  | (?P<directive>^[ \t]*\#(?:\\\n|[^\n])*)
  | (?P<string>(?:u8|[uUL])?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|(?:u8|[uUL])?"(?:\\.|[^"\\\n])*"?)
  | (?P<char>(?:u8|[uUL])?'(?:\\.|[^'\\\n])*'?)
  | (?P<number>\.?\d(?:[eEpP][+-]|[\w.'])*)
  | (?P<name>[A-Za-z_]\w*)
  | (?P<punct>::|->\*?|\+\+|--|<<=?|>>=?|[<>=!+\-*/%&|^]=|&&|\|\||\.\.\.|[^\s\w])
""", re.X | re.S | re.M)

KEYWORDS = frozenset("""
    alignas alignof asm auto bool break case catch char char16_t char32_t char8_t class const
    constexpr const_cast continue decltype default delete do double dynamic_cast else enum explicit
    extern false float for friend goto if inline int long mutable namespace new noexcept nullptr
    operator private protected public register reinterpret_cast return short signed sizeof static
    static_assert static_cast struct switch template this throw true try typedef typeid typename
    union unsigned using virtual void volatile wchar_t while NULL size_t int8_t int16_t int32_t
    int64_t uint8_t uint16_t uint32_t uint64_t std vector string map set pair unordered_map
    unordered_set queue stack deque priority_queue printf malloc free sizeof main
""".split())

# Words that start a statement that is not a declaration, though it may look like one.
NOT_A_TYPE = frozenset("return goto delete case else throw using break continue do new co_return "
                       "typedef sizeof printf".split())


@dataclass
class Token:
    kind: str
    text: str
    start: int


def tokens(text):
    return [Token(m.lastgroup if m.lastgroup != "delim" else "string", m.group(), m.start())
            for m in _LEXEME.finditer(text)]


def masked(text):
    """The text with comments as '@' runs and literals as "S" / 'C', line ends kept,
    so that line-based patterns see only code."""
    def mask(m):
        kind = m.lastgroup
        if kind == "comment":
            return re.sub(r"[^\n]", "@", m.group())
        if kind in ("string", "delim"):
            return '"S"' + "\n" * m.group().count("\n")
        if kind == "char":
            return "'C'"
        return m.group()
    return _LEXEME.sub(mask, text)


def normalised(toks):
    """Token stream for n-grams: keywords and punctuation kept, the rest by kind."""
    out = []
    for t in toks:
        if t.kind == "comment":
            continue
        if t.kind == "directive":
            word = re.match(r"\s*#\s*(\w*)", t.text).group(1)
            out.append("#" + word)
        elif t.kind == "name":
            out.append(t.text if t.text in KEYWORDS else "ID")
        elif t.kind in ("number", "string", "char"):
            out.append(t.kind.upper())
        else:
            out.append(t.text)
    return out


_DECLARATION = re.compile(r"""^(?P<indent>[ \t]*)
    (?P<type>(?:(?:const|static|unsigned|signed|struct|long|short|volatile|register)\s+)*
             [A-Za-z_]\w*(?:\s*::\s*\w+)*(?:\s*<[^;=()]*>)?)
    (?P<gap>\s*[*&]+\s*|\s+)
    (?P<name>[A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*(?:=\s*(?P<init>[^;]*))?;[ \t@]*$""", re.X)

_MULTI_DECLARATION = re.compile(r"""^[ \t]*
    (?:(?:const|static|unsigned|signed|struct|long|short)\s+)*[A-Za-z_]\w*(?:\s*<[^;=()]*>)?
    \s*[*&]*\s*[A-Za-z_]\w*\s*(?:\[[^\]]*\]\s*)*(?:=\s*[^,;(){}]*)?
    (?:,\s*[*&]*\s*[A-Za-z_]\w*\s*(?:\[[^\]]*\]\s*)*(?:=\s*[^,;(){}]*)?)+;""", re.X)


@dataclass
class Declaration:
    line: int
    indent: str
    type: str      # with the pointer marks, blanks collapsed
    name: str
    gap: str
    init: str


def _type_key(m):
    return re.sub(r"\s+", " ", m.group("type")) + m.group("gap").replace(" ", "").replace("\t", "")


def declaration(line, number):
    m = _DECLARATION.match(line)
    if not m or m.group("type").split()[0] in NOT_A_TYPE or m.group("name") in KEYWORDS - {"main"}:
        return None
    return Declaration(number, m.group("indent"), _type_key(m), m.group("name"), m.group("gap"),
                       m.group("init") or "")


def is_multi_declaration(line):
    first = line.split(None, 1)[0] if line.strip() else ""
    return bool(_MULTI_DECLARATION.match(line)) and first not in NOT_A_TYPE


def declarator_names(line):
    """The names of a declaration of several (`int b, *a = 0;` gives b, a), in order."""
    m = _MULTI_DECLARATION.match(line)
    if not m or not is_multi_declaration(line):
        return []
    first, *rest = m.group()[:-1].split(",")  # initializers here hold no brackets, so no commas
    names = [re.findall(r"[A-Za-z_]\w*", re.sub(r"\[.*", "", first.split("=")[0]))[-1]]
    return names + [re.match(r"[\s*&]*([A-Za-z_]\w*)", part).group(1) for part in rest]


def declaration_runs(lines):
    """Runs of at least two consecutive one-name declarations at one indentation."""
    runs, current = [], []
    for number, line in enumerate(lines):
        d = declaration(line, number)
        if d and current and d.indent == current[-1].indent:
            current.append(d)
            continue
        if len(current) > 1:
            runs.append(current)
        current = [d] if d else []
    if len(current) > 1:
        runs.append(current)
    return runs


def function_bodies(code):
    """(start, end) offsets of the outermost blocks opened right after a ')' (a body)."""
    bodies, depth, inside, start = [], 0, False, 0
    for m in re.finditer(r"[{}]", code):
        if m.group() == "{":
            if not inside and re.search(r"\)\s*(?:(?:const|override|noexcept|->[^{;]*?)\s*)*$",
                                        code[max(0, m.start() - 200):m.start()]):
                inside, start, depth = True, m.start(), 0
            depth += 1 if inside else 0
        elif inside:
            depth -= 1
            if depth == 0:
                bodies.append((start, m.end()))
                inside = False
    return bodies
