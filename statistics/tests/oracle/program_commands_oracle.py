#!/usr/bin/env python3
"""The 43 Program statistics commands against their kernels called directly.

Each case runs a command as typed in a program line (`cmd KEYWORD ARGS`)
and the same kernel through its own probe call; the command's "system"
results must be the kernel's values (exact15 of the kernel's output), or
the argument's value where number mode stores an argument, in the result
order of the command, with nothing else stored and the calculation record
as given.

Usage: program_commands_oracle.py PROBE
"""
import decimal
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import statprobe  # noqa: E402

SETUP = [
    "let L1 {1,2,3,4,5,6,7,8}",
    "let L2 {2,1,4,3,7,5,9,8}",
    "let F1 {1,2,1,2,1,2,1,2}",
    "let G1 {1,1,2,2,3,3,1,2}",
    "let OB {10,20,30,40}",
    "let EX {12,18,33,37}",
    "let AA {1,1,1,1,2,2,2,2}",
    "let BB {1,1,2,2,1,1,2,2}",
    "let MT [[10,20,30],[30,40,25]]",
]

# (statcalc, command line, direct kernel line, [(token, kernel field or =VALUE)])
CASES = [
    ("100,0x101", 'OneSampleZTest ">",0,1,0.5,10', "onesampleztest -1 0 1 0.5 10",
     [("E49D", "z"), ("E49C", "p"), ("E477", "=0.5"), ("E476", "=10")]),
    ("100,0x2", 'OneSampleZTest "≠",4,2,L1,F1', "onesampleztest 0 4 2 L1 F1",
     [("E49D", "z"), ("E49C", "p"), ("E477", "xbar"), ("E47B", "sx"), ("E476", "n"), ("E4E1", "sx")]),
    ("101,0x201", 'TwoSampleZTest "<",1,2,3,10,4,12', "twosampleztest 1 1 2 3 10 4 12",
     [("E49D", "z"), ("E49C", "p"), ("E49E", "=3"), ("E49F", "=4"), ("E4A3", "=10"), ("E4A4", "=12")]),
    ("101,0x2", 'TwoSampleZTest "≠",2,3,L1,L2', "twosampleztest 0 2 3 L1 - L2 -",
     [("E49D", "z"), ("E49C", "p"), ("E49E", "xbar1"), ("E49F", "xbar2"), ("E4A0", "sx1"), ("E4A1", "sx2"),
      ("E4A3", "n1"), ("E4A4", "n2"), ("E4E4", "sx1"), ("E4E5", "sx2")]),
    ("102,0x1", 'OnePropZTest "≠",0.5,40,100', "onepropztest 0 0.5 40 100",
     [("E49D", "z"), ("E49C", "p"), ("E4A5", "phat"), ("E476", "=100")]),
    ("103,0x101", 'TwoPropZTest ">",40,100,30,90', "twopropztest -1 40 100 30 90",
     [("E49D", "z"), ("E49C", "p"), ("E4A6", "phat1"), ("E4A7", "phat2"), ("E4A5", "phat"), ("E4A3", "=100"),
      ("E4A4", "=90")]),
    ("104,0x1", 'OneSampleTTest "≠",1,2,1.5,10', "onesamplettest 0 1 2 1.5 10",
     [("E4A8", "t"), ("E49C", "p"), ("E477", "=2"), ("E47B", "=1.5"), ("E476", "=10"), ("E4E1", "=1.5")]),
    ("104,0x2", 'OneSampleTTest "≠",4,L1', "onesamplettest 0 4 L1 - -",
     [("E4A8", "t"), ("E49C", "p"), ("E477", "xbar"), ("E47B", "sx"), ("E476", "n"), ("E4E1", "sx")]),
    ("105,0x6", 'TwoSampleTTest "≠",L1,L2', "twosamplettest 0 L1 - - L2 - - 0",
     [("E4A8", "t"), ("E49C", "p"), ("E4A9", "df"), ("E49E", "xbar1"), ("E49F", "xbar2"), ("E4A0", "sx1"),
      ("E4A1", "sx2"), ("E4A3", "n1"), ("E4A4", "n2"), ("E4E4", "sx1"), ("E4E5", "sx2")]),
    ("105,0x109", 'TwoSampleTTest ">",5,1,10,4,2,12,On', "twosamplettest -1 5 1 10 4 2 12 1",
     [("E4A8", "t"), ("E49C", "p"), ("E4A9", "df"), ("E49E", "=5"), ("E49F", "=4"), ("E4A0", "=1"),
      ("E4A1", "=2"), ("E4A3", "=10"), ("E4A4", "=12"), ("E4A2", "sp"), ("E4E4", "=1"), ("E4E5", "=2"),
      ("E4E6", "sp")]),
    ("106,0x2", 'LinRegTTest "≠",L1,L2', "linregttest 0 L1 L2 -",
     [("E4A8", "t"), ("E49C", "p"), ("E4A9", "df"), ("E486", "a"), ("E487", "b"), ("E4AA", "se"),
      ("E48B", "r"), ("E48C", "r2"), ("E4DC", "seb")]),
    ("107,0x1", "ChiTest MT", "chitest MT", [("E4AB", "chi"), ("E49C", "p"), ("E4A9", "df")]),
    ("107,0x1", "ChiTest [[10,20],[30,40]]", "chitest [[10,20],[30,40]]",
     [("E4AB", "chi"), ("E49C", "p"), ("E4A9", "df")]),
    ("108,0x1", 'TwoSampleFTest "≠",2,10,3,12', "twosampleftest 0 2 10 3 12",
     [("E4AD", "f"), ("E49C", "p"), ("E4A0", "=2"), ("E4A1", "=3"), ("E4A3", "=10"), ("E4A4", "=12"),
      ("E4E4", "=2"), ("E4E5", "=3")]),
    ("109,0x1", "OneWayANOVA G1,L2", "onewayanova G1 L2",
     [("E4B1", "af"), ("E4B2", "ap"), ("E4AE", "adf"), ("E4AF", "ass"), ("E4B0", "ams"), ("E4BD", "errdf"),
      ("E4BE", "errss"), ("E4BF", "errms")]),
    ("110,0x1", "TwoWayANOVA AA,BB,L2", "twowayanova AA BB L2",
     [("E4B1", "af"), ("E4B2", "ap"), ("E4AE", "adf"), ("E4AF", "ass"), ("E4B0", "ams"), ("E4B6", "bf"),
      ("E4B7", "bp"), ("E4B3", "bdf"), ("E4B4", "bss"), ("E4B5", "bms"), ("E4BD", "errdf"), ("E4BE", "errss"),
      ("E4BF", "errms"), ("E4BB", "abf"), ("E4BC", "abp"), ("E4B8", "abdf"), ("E4B9", "abss"),
      ("E4BA", "abms")]),
    ("112,0x1", "OneSampleZInt 0.95,2,5,10", "onesamplezint 0.95 2 5 10",
     [("E4C0", "lower"), ("E4C1", "upper"), ("E477", "=5"), ("E476", "=10")]),
    ("113,0x1", "TwoSampleZInt 0.9,1,2,5,10,4,12", "twosamplezint 0.9 1 2 5 10 4 12",
     [("E4C0", "lower"), ("E4C1", "upper"), ("E49E", "=5"), ("E49F", "=4"), ("E4A3", "=10"), ("E4A4", "=12")]),
    ("114,0x1", "OnePropZInt 0.95,40,100", "onepropzint 0.95 40 100",
     [("E4C0", "lower"), ("E4C1", "upper"), ("E4A5", "phat"), ("E476", "=100")]),
    ("115,0x1", "TwoPropZInt 0.95,40,100,30,90", "twopropzint 0.95 40 100 30 90",
     [("E4C0", "lower"), ("E4C1", "upper"), ("E4A6", "phat1"), ("E4A7", "phat2"), ("E4A3", "=100"),
      ("E4A4", "=90")]),
    ("116,0x2", "OneSampleTInt 0.95,L1,F1", "onesampletint 0.95 L1 - F1",
     [("E4C0", "lower"), ("E4C1", "upper"), ("E47B", "sx"), ("E477", "xbar"), ("E476", "n"), ("E4E1", "sx")]),
    ("117,0x5", "TwoSampleTInt 0.95,5,1,10,4,2,12", "twosampletint 0.95 5 1 10 4 2 12 0",
     [("E4C0", "lower"), ("E4C1", "upper"), ("E4A9", "df"), ("E4A0", "=1"), ("E4A1", "=2"), ("E49E", "=5"),
      ("E49F", "=4"), ("E4A3", "=10"), ("E4A4", "=12"), ("E4E4", "=1"), ("E4E5", "=2")]),
    ("118,0x1", "NormPD 0.5,1,0", "normalpdf 0.5 1 0", [("E49C", "density")]),
    ("119,0x1", "NormCD -1,2,1,0", "normalcdf -1 2 1 0", [("E49C", "p"), ("E4C7", "zlow"), ("E4C8", "zup")]),
    ("120,0x21", 'InvNorm "C",0.9,2,1', "invnormalcdf C 0.9 2 1", [("E4C9", "x1"), ("E4CA", "x2")]),
    ("120,0x11", 'InvNormCD "R",0.9,2,1', "invnormalcdf R 0.9 2 1", [("E4C9", "x1")]),
    ("121,0x1", "TPD 0.5,4", "tpdf 0.5 4", [("E49C", "density")]),
    ("122,0x1", "TCD -1,2,4", "tcdf -1 2 4", [("E49C", "probability"), ("E4CB", "lowerbound"),
                                             ("E4CC", "upperbound")]),
    ("124,0x1", "ChiPD 2,3", "chisquarepdf 2 3", [("E49C", "density")]),
    ("125,0x1", "ChiCD 1,4,3", "chisquarecdf 1 4 3", [("E49C", "probability")]),
    ("126,0x1", "FPD 1.5,3,7", "fpdf 1.5 3 7", [("E49C", "density")]),
    ("127,0x1", "FCD 0.5,2,3,7", "fcdf 0.5 2 3 7", [("E49C", "probability")]),
    ("128,0x1", "BinomialPD 3,10,0.4", "binomialpdf 10 0.4 3", [("E49C", "result")]),
    ("129,0x1", "BinomialCD 5,10,0.5", "binomialcdf 0 5 10 0.5", [("E49C", "out")]),
    ("129,0x1", "BinomialCD 2,5,10,0.5", "binomialcdf 2 5 10 0.5", [("E49C", "out")]),
    ("130,0x1", "PoissonPD 2,3.5", "poissonpdf 3.5 2", [("E49C", "result")]),
    ("131,0x1", "PoissonCD 1,4,3.5", "poissoncdf 1 4 3.5", [("E49C", "out")]),
    ("132,0x1", "GeoPD 3,0.25", "geometricpdf 0.25 3", [("E49C", "result")]),
    ("133,0x1", "GeoCD 2,0.25", "geometriccdf 0 2 0.25", [("E49C", "result")]),
    ("134,0x1", "InvChiCD 0.05,3", "invchisquarecdf 0.05 3", [("E4DE", "out")]),
    ("135,0x1", "InvTCD 0.05,4", "invtcdf 0.05 4", [("E4DE", "out")]),
    ("136,0x1", "InvFCD 0.05,3,7", "invfcdf 0.05 3 7", [("E4DE", "out")]),
    ("137,0x1", "InvBinomialCD 0.5,10,0.3", "invbinomialcdf 0.5 10 0.3", [("E4DE", "out")]),
    ("138,0x1", "InvPoissonCD 0.5,3.5", "invpoissoncdf 0.5 3.5", [("E4DE", "out")]),
    ("139,0x1", "InvGeoCD 0.5,0.25", "invgeometriccdf 0.5 0.25", [("E4DE", "out")]),
    ("140,0x1", "hypergeoPD 1,3,4,10", "hypergeometricpdf 1 3 4 10", [("E49C", "result")]),
    ("141,0x1", "hypergeoCD 0,2,3,4,10", "hypergeometriccdf 0 2 3 4 10", [("E49C", "result")]),
    ("142,0x1", "InvHypergeoCD 0.5,3,4,10", "invhypergeometriccdf 0.5 3 4 10", [("E4DE", "result")]),
    ("143,0x2", "ChiGOFTest OB,EX,3", "chigoftest OB EX 3", [("E4AB", "chi"), ("E49C", "p"), ("E4A9", "df")]),
]


def main():
    probe = sys.argv[1]
    lines = list(SETUP)
    for _, command, direct, _ in CASES:
        lines += ["cmd " + command, direct]
    out = statprobe.run(probe, lines)
    out = out[len(SETUP):]
    failures = 0
    covered = set()
    for i, (statcalc, command, direct, results) in enumerate(CASES):
        covered.add(command.split()[0])
        got, ref = out[2 * i], out[2 * i + 1]
        problems = []
        if got.get("code") != 0 or ref.get("code") != 0:
            problems.append("codes %r %r" % (got.get("code"), ref.get("code")))
        if got.get("statcalc") != statcalc:
            problems.append("statcalc %r" % got.get("statcalc"))
        names = [k for k in got if k not in ("code", "statcalc", "statans", "leftover")]
        if names != [token for token, _ in results]:
            problems.append("results %s" % ",".join(names))
        if "leftover" in got:
            problems.append("leftover %s" % got["leftover"])
        for token, source in results:
            if token not in got or problems:
                continue
            want = source[1:] if source.startswith("=") else ref.get(source)
            try:
                statprobe.check(got[token], decimal.Decimal(want), statprobe.exact15)
            except (AssertionError, decimal.InvalidOperation, TypeError) as e:
                problems.append("%s=%s, kernel %s (%s)" % (token, got[token], want, e))
        if problems:
            failures += 1
            print("FAIL %s: %s" % (command, "; ".join(problems)))
    missing = {"OneSampleZTest", "TwoSampleZTest", "OnePropZTest", "TwoPropZTest", "OneSampleTTest",
               "TwoSampleTTest", "LinRegTTest", "ChiTest", "TwoSampleFTest", "OneWayANOVA", "TwoWayANOVA",
               "OneSampleZInt", "TwoSampleZInt", "OnePropZInt", "TwoPropZInt", "OneSampleTInt", "TwoSampleTInt",
               "NormPD", "NormCD", "InvNorm", "TPD", "TCD", "ChiPD", "ChiCD", "FPD", "FCD", "BinomialPD",
               "BinomialCD", "PoissonPD", "PoissonCD", "GeoPD", "GeoCD", "InvChiCD", "InvTCD", "InvFCD",
               "InvBinomialCD", "InvPoissonCD", "InvGeoCD", "InvNormCD", "hypergeoPD", "hypergeoCD",
               "InvHypergeoCD", "ChiGOFTest"} - covered
    if missing:
        failures += 1
        print("FAIL not covered: %s" % ",".join(sorted(missing)))
    print("%d cases, %d failed" % (len(CASES), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
