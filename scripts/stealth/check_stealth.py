"""How well copies pass for originals: a trained detector's AUC and a reviewer's rules,
per carrier, over full-capacity natural-layout copies of a corpus."""

import argparse
import os
import sys
from concurrent.futures import ProcessPoolExecutor

from copies import CARRIERS, make_samples
from detect import BUCKETS, MODELS, Encoded, bucket_of, evaluate
from source import normalised, tokens
from tells import RULES, FileView, rules_fired, style_features

RULE_LIMIT = 0.03  # a rule that fires on more originals than this is no tell


def encode(text):
    view = FileView(text)
    return Encoded(style_features(view), " ".join(normalised(tokens(text)))), rules_fired(view)


def share(flags):
    return sum(flags) / len(flags) if flags else 0.0


def carrier_report(samples, encoded, args):
    originals = [encoded[s.original] for s in samples]
    changed = [s for s in samples if s.changed]
    copies = {s.path: encoded[s.copy] for s in changed}
    files = [(encoded[s.original][0], copies[s.path][0] if s.path in copies else None, s.bits)
             for s in samples]
    rules = {}
    for name in RULES:
        rules[name] = (share([o[1][name] for o in originals]),
                       share([copies[s.path][1][name] for s in changed]))
    counted = [n for n, (on_originals, _) in rules.items() if on_originals <= RULE_LIMIT]
    with_tell = share([any(copies[s.path][1][n] for n in counted) for s in changed])
    per_bucket = {name: sum(bucket_of(s.bits) == name for s in changed) for name, _, _ in BUCKETS}
    auc, signs = evaluate(files, args.splits, args.seed)
    return {"files": len(samples), "changed": len(changed), "bits": sum(s.bits for s in samples),
            "per_bucket": per_bucket, "auc": auc, "signs": signs,
            "rules": rules, "counted": counted, "with_tell": with_tell}


def print_table(reports):
    print()
    print(f"{'':50}" + "".join(f"{c:>22}" for c in reports))
    def row(label, cell):
        print(f"{label:50}" + "".join(f"{cell(r):>22}" for r in reports.values()))
    row("files carrying bits", lambda r: f"{r['files']}")
    row("capacity (bits)", lambda r: f"{r['bits']:,}")
    row("copies changed", lambda r: f"{r['changed']}")
    for name, _, _ in BUCKETS:
        row(f"  changed, {name}", lambda r, n=name: f"{r['per_bucket'][n]}")
    for model in MODELS:
        for scope in ["all"] + [b[0] for b in BUCKETS]:
            def cell(r, m=model, s=scope):
                got = r["auc"][m].get(s)
                return f"{got[0]:.3f} ± {got[1]:.3f} ({got[2]})" if got else "n/a"
            row(f"AUC {model}, {scope}", cell)
    print("rule (on originals / on changed copies; * = over the 3 % limit, not counted)")
    for name in RULES:
        def cell(r, n=name):
            on_originals, on_copies = r["rules"][n]
            mark = "" if n in r["counted"] else "*"
            return f"{on_originals:.1%} / {on_copies:.1%}{mark}"
        row("  " + name[:48], cell)
    row("changed copies with a tell", lambda r: f"{r['with_tell']:.1%}")
    for carrier, r in reports.items():
        print(f"strongest signs of a copy, {carrier} (logistic): " + ", ".join(r["signs"]))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("tessel")
    parser.add_argument("corpus")
    parser.add_argument("work", help="an empty folder for the copies while they are written")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--splits", type=int, default=10)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if args.splits < 1:
        parser.error("--splits must be at least 1")
    reports = {}
    for carrier in CARRIERS:
        try:
            samples = make_samples(os.path.abspath(args.tessel), args.corpus, carrier, args.work,
                                   args.jobs, args.seed)
        except RuntimeError as error:
            sys.exit(f"check-stealth: {error}")
        if len(samples) < 8:
            print(f"{carrier}: only {len(samples)} files carry bits, too few to split", file=sys.stderr)
            continue
        texts = sorted({s.original for s in samples} | {s.copy for s in samples})
        with ProcessPoolExecutor(max_workers=args.jobs) as pool:
            encoded = dict(zip(texts, pool.map(encode, texts, chunksize=16)))
        reports[carrier] = carrier_report(samples, encoded, args)
        print(f"{carrier}: {len(samples)} files, {reports[carrier]['changed']} changed", file=sys.stderr)
    print_table(reports)


if __name__ == "__main__":
    main()
