#!/usr/bin/python3
"""Differential test of integer factorisation and the prime test against sympy.

Usage: factor_differential.py QVPROBE [--seed N] [--cases N]

Random n below 10^12 (with products of primes around and above the prime
table mixed in) go through `qvprobe bigint` (`factor`: trial division past
the table) and must give sympy.factorint's primes and exponents. The prime
test goes through `qvprobe cas` (isPrime) for random n below 10^10 against
sympy.isprime. The product of two 15-digit primes ends its search at the
divisor bound and comes back whole, within the test's time limit.
"""
import argparse
import random
import subprocess
import sys

import sympy


def run(probe, command, lines):
    text = "".join(line + "\n" for line in lines)
    out = subprocess.run([probe, command], input=text, capture_output=True, text=True, check=True, timeout=120)
    return out.stdout.splitlines()


def shown(factors):
    return " ".join(f"{p}^{e}" for p, e in sorted(factors.items())) or "1"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=41)
    parser.add_argument("--cases", type=int, default=300)
    args = parser.parse_args()
    rng = random.Random(args.seed)

    numbers = [rng.randrange(2, 10 ** 12) for _ in range(args.cases)]
    for _ in range(args.cases // 4):
        p = sympy.prevprime(rng.randrange(32768, 10 ** 6))
        q = sympy.nextprime(rng.randrange(32768, 10 ** 6))
        numbers.append(p * q)
        numbers.append(p * p * rng.randrange(1, 50))
    big_p, big_q = sympy.nextprime(10 ** 14), sympy.prevprime(10 ** 15)
    todo = [(f"factor {n}", shown(sympy.factorint(n))) for n in numbers]
    todo.append((f"factor {big_p * big_q}", f"{big_p * big_q}^1"))

    failures = 0
    for (line, want), got in zip(todo, run(args.probe, "bigint", [line for line, _ in todo])):
        if got != want:
            failures += 1
            if failures <= 10:
                print(f"{line}: got {got}, want {want}")

    candidates = [rng.randrange(2, 10 ** 10) for _ in range(args.cases)]
    candidates += [sympy.prevprime(10 ** 10), 32771 ** 2, 2, 3, 1, 0]
    candidates += [sympy.nextprime(rng.randrange(10 ** 9, 10 ** 10)) for _ in range(20)]
    answers = run(args.probe, "cas", [f"isPrime({n})" for n in candidates])
    for n, got in zip(candidates, answers):
        want = "TRUE" if sympy.isprime(n) else "FALSE"
        if got != want:
            failures += 1
            if failures <= 20:
                print(f"isPrime({n}): got {got}, want {want}")
    total = len(todo) + len(candidates)
    print(f"{total} cases, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
