#!/usr/bin/python3
"""Differential test of the kernel's residues against Python integers.

Usage: modular_differential.py QVPROBE [--seed N] [--cases N]

Feeds random operands through `qvprobe bigint` (mod, smod, addmod, submod,
mulmod, invmod on big integers; add16, sub16, mul16, reduce16, inverse16
on 16-bit residues modulo the primes 3, 181, 191, 16381 and 32749) and
compares each answer with Python's `%` and `pow(a, -1, m)`.
"""
import argparse
import random
import sys

from probe_cases import check

SMALL_PRIMES = [3, 181, 191, 16381, 32749]


def big(rng):
    return rng.choice([1, -1]) * rng.getrandbits(rng.choice([8, 31, 64, 200, 600]))


def modulus(rng):
    return rng.getrandbits(rng.choice([4, 16, 63, 300])) + 1


def cases(rng, count):
    for _ in range(count):
        a, b, m = big(rng), big(rng), modulus(rng)
        yield f"mod {a} {m}", a % m
        r = a % m
        yield f"smod {r} {m}", r if r <= m // 2 else r - m
        yield f"addmod {a} {b} {m}", (a + b) % m
        yield f"submod {a} {b} {m}", (a - b) % m
        yield f"mulmod {a} {b} {m}", (a * b) % m
        p = rng.choice(SMALL_PRIMES + [2 ** 61 - 1, 2 ** 127 - 1])
        x = a % p or 1
        yield f"invmod {x} {p}", pow(x, -1, p)
        yield f"invmod {-x} {p}", pow(-x, -1, p)
        q = rng.choice(SMALL_PRIMES)
        u, v = rng.randrange(q), rng.randrange(q)
        yield f"add16 {u} {v} {q}", (u + v) % q
        yield f"sub16 {u} {v} {q}", (u - v) % q
        yield f"mul16 {u} {v} {q}", (u * v) % q
        s = rng.randrange(-32768, 32768)
        yield f"reduce16 {s} {q}", s % q
        if u:
            yield f"inverse16 {u} {q}", pow(u, -1, q)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("--seed", type=int, default=26)
    parser.add_argument("--cases", type=int, default=400)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    todo = list(cases(rng, args.cases))
    todo.append(("mul16 32748 32748 32749", 1))
    return check(args.probe, "bigint", todo)


if __name__ == "__main__":
    sys.exit(main())
