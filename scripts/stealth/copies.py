"""Full-capacity copies of every source that carries bits, one tessel call per file."""

import hashlib
import os
import random
import re
import subprocess
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass

CARRIERS = ("basic", "wide")
SOURCE_SUFFIXES = (".c", ".cpp")
CALL_LIMIT_SECONDS = 600  # far above any file's time; a hang is reported, not waited out


@dataclass
class Sample:
    path: str          # the source, relative to the corpus
    original: str
    copy: str
    bits: int

    @property
    def changed(self):
        return self.copy != self.original


def list_sources(corpus):
    found = []
    for root, _, files in os.walk(corpus):
        found += [os.path.join(root, f) for f in files if f.endswith(SOURCE_SUFFIXES)]
    return sorted(found)


def read_text(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-8", "surrogateescape")


def call(command):
    try:
        return subprocess.run(command, capture_output=True, text=True, check=False,
                              timeout=CALL_LIMIT_SECONDS)
    except subprocess.TimeoutExpired as error:
        raise RuntimeError(f"{' '.join(command[:2])} {command[-1]}: no answer in "
                           f"{CALL_LIMIT_SECONDS} s") from error


def capacity(tessel, carrier, source):
    run = call([tessel, "capacity", "--carrier", carrier, source])
    found = re.search(r"^Capacity=(\d+)", run.stdout, re.M)
    return int(found.group(1)) if found else 0


def random_bits(name, carrier, count, seed):
    # Seeded by the file's path in the corpus, so a rerun writes the same copies.
    key = hashlib.sha256(f"{seed}:{carrier}:{name}".encode()).digest()
    rng = random.Random(key)
    return "".join(rng.choice("01") for _ in range(count))


def write_copy(tessel, carrier, corpus, source, work, seed):
    """Returns (bits, copy text), (0, None) for a file that carries nothing."""
    bits = capacity(tessel, carrier, source)
    if bits == 0:
        return 0, None
    name = os.path.basename(source)
    dest = os.path.join(work, hashlib.sha1(f"{carrier}:{source}".encode()).hexdigest())
    os.makedirs(dest)
    run = call([tessel, "write", "--carrier", carrier, "--layout", "natural",
                "-m", random_bits(os.path.relpath(source, corpus), carrier, bits, seed),
                "-o", dest, source])
    copy = os.path.join(dest, "0000_" + name)
    if run.returncode != 0 or not os.path.exists(copy):
        raise RuntimeError(f"{source}: tessel write failed ({run.returncode}): {run.stderr.strip()}")
    text = read_text(copy)
    os.remove(copy)
    os.rmdir(dest)
    return bits, text


def make_samples(tessel, corpus, carrier, work, jobs, seed):
    sources = list_sources(corpus)
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        written = list(pool.map(lambda s: write_copy(tessel, carrier, corpus, s, work, seed), sources))
    return [Sample(os.path.relpath(s, corpus), read_text(s), copy, bits)
            for s, (bits, copy) in zip(sources, written) if bits > 0]
