#!/usr/bin/python3
"""Generates mathml/generated/unicode_tables.inc: the calculator character
pages (lead bytes 0xEC, 0xED, 0xEE) with their UTF-16 values, the readable
replacements of the output converter and the MathML entity table.

The data below is written as runs: "A–B → U+X–U+Y" maps consecutive codes
to consecutive values ("(every second)" makes the values rise by 2).

Usage: gen_unicode_tables.py [--out FILE] [--check]
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import design_docs  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_OUT = os.path.join(REPO, "mathml", "generated", "unicode_tables.inc")

PAGES = '  - Page EC (212 entries): EC01–EC17 → U+00C0–U+00D6; EC18–EC1F → U+00D8–U+00DF; EC20 → U+0178; EC21–EC2F → U+0100–U+011C (every second); EC30 → U+01E6; EC31–EC3C → U+0120–U+0136 (every second); EC3D–EC44 → U+0139–U+0147 (every second); EC45–EC5B → U+014A–U+0176 (every second); EC5C–EC5E → U+0179–U+017D (every second); EC5F → U+01A0; EC60 → U+01AF; EC61–EC66 → U+01CD–U+01D7 (every second); EC67–EC77 → U+0391–U+03A1; EC78–EC7E → U+03A3–U+03A9; EC7F–EC84 → U+0410–U+0415; EC85 → U+0401; EC86–EC9F → U+0416–U+042F; ECA0 → U+0404; ECA1–ECBA → U+0041–U+005A; ECE0–ECE9 → U+0030–U+0039; ECEA → U+002B; ECEB → U+002D; ECF0–ECFB → U+2080–U+208B; ECFD → U+006D; ECFE → U+006E.\n  - Page ED (206 entries): ED01–ED17 → U+00E0–U+00F6; ED18–ED1E → U+00F8–U+00FE; ED1F → U+00DF; ED20–ED2F → U+00FF–U+011D (every second); ED30 → U+01E7; ED31–ED3C → U+0121–U+0137 (every second); ED3D–ED44 → U+013A–U+0148 (every second); ED45–ED5B → U+014B–U+0177 (every second); ED5C–ED5E → U+017A–U+017E (every second); ED5F → U+01A1; ED60 → U+01B0; ED61–ED66 → U+01CE–U+01D8 (every second); ED67–ED77 → U+03B1–U+03C1; ED78–ED7E → U+03C3–U+03C9; ED7F–ED84 → U+0430–U+0435; ED85 → U+0451; ED86–ED9F → U+0436–U+044F; EDA0 → U+0454; EDA1–EDBA → U+0061–U+007A; EDE0 → U+0232; EDE1–EDE3 → U+2032–U+2034; EDE4 → U+0028; EDE5 → U+0029; EDF0 → U+2070; EDF1 → U+00B9; EDF2 → U+00B2; EDF3 → U+00B3; EDF4–EDFB → U+2074–U+207B; EDFD → U+0078; EDFE → U+0079.\n  - Page EE (157 entries): EE01 → U+2148; EE02 → U+2147; EE03 → U+1D31; EE04 → U+03C0; EE05 → U+221E; EE06 → U+00B0; EE07 → U+02B3; EE08 → U+0442; EE09 → U+0027; EE0A → U+006E; EE0B → U+2220; EE0C → U+0078; EE0D → U+0079; EE0E → U+1E55; EE0F → U+21D2; EE10 → U+00D7; EE11 → U+2260; EE12 → U+2264; EE13 → U+2265; EE14 → U+00B1; EE15 → U+00F7; EE16 → U+2252; EE17 → U+00AB; EE18 → U+00BB; EE19 → U+220A; EE1A → U+220D; EE1B → U+2286; EE1C → U+2287; EE1D → U+2282; EE1E → U+2283; EE1F → U+22C3; EE20 → U+22C2; EE21 → U+221F; EE22 → U+2228; EE23 → U+2200; EE24 → U+2227; EE25 → U+22A5; EE26 → U+2261; EE27 → U+2A4D; EE28 → U+2207; EE29 → U+2206; EE2A → U+2235; EE2B → U+2234; EE2C → U+2018; EE2D → U+201B; EE2E → U+201D; EE2F → U+201C; EE30 → U+21B5; EE31 → U+25E2; EE32 → U+002D; EE33 → U+2115; EE34 → U+2124; EE35 → U+211A; EE36 → U+211D; EE37 → U+2102; EE38 → U+00A8; EE39 → U+2032; EE3A → U+2035; EE3B → U+02C6; EE3C → U+02DC; EE3D → U+02DA; EE3E → U+0061; EE3F → U+006F; EE40 → U+2213; EE41 → U+2248; EE42 → U+21D4; EE43 → U+2203; EE44 → U+2209; EE45 → U+2284; EE46 → U+2288; EE47 → U+220C; EE48 → U+2285; EE49 → U+228B; EE4B → U+2221; EE4D → U+2245; EE4E → U+2262; EE4F → U+221D; EE50 → U+221A; EE51 → U+2211; EE52 → U+220F; EE53 → U+222B; EE54 → U+222C; EE55 → U+222E; EE56 → U+0258; EE57 → U+00BF; EE58–EE5A → U+00A1–U+00A3; EE5B → U+00A5; EE5C → U+20A3; EE5D → U+20A3; EE5E → U+20AC; EE5F → U+2A0D; EE60 → U+00C5; EE61 → U+2103; EE62 → U+2109; EE63–EE6C → U+2190–U+2199; EE6D–EE6F → U+00BC–U+00BE; EE70 → U+00A7; EE71 → U+203B; EE72 → U+00B6; EE73 → U+00A4; EE74 → U+2016; EE75 → U+00A6; EE78 → U+22BF; EE79 → U+266A; EE7A → U+266B; EE7D → U+25A1; EE7E → U+25A0; EE7F → U+2611; EE80 → U+2660; EE81 → U+2663; EE82 → U+2665; EE83 → U+2662; EE84 → U+2225; EE85 → U+25B4; EE86 → U+25B8; EE87 → U+25BE; EE88 → U+25C2; EE89 → U+25CB; EE8A → U+25CE; EE8B → U+25C9; EE8C → U+25CF; EE8D → U+00A9; EE8E → U+00AE; EE8F → U+2026; EE90 → U+22EF; EE91 → U+25FD; EE92 → U+00B7; EE93 → U+2A2F; EE94 → U+21B1; EE95 → U+21B4; EE96 → U+21B3; EE97 → U+2934; EE98 → U+22A0; EE99 → U+2020; EE9A → U+2223; EE9B → U+271B; EE9D → U+2B06; EE9E → U+02FF; EEA2–EEA5 → U+2295–U+2298; EEA6 → U+2226; EEAD → U+2237.'

OUTPUT_REPLACEMENTS = '  ECEB → "-"; ECFC → U+208B + U+2081 (₋₁); EDE6 → "x"; EDE7 → "y"; EDE8 → "i"; EDE9 → "j"; EDEA → "k"; EDFC → U+207B + U+00B9 (⁻¹); EE01 → "i"; EE02 → "e"; EE03 → "E"; EE05 → U+221E (∞); EE0B → U+2220 (∠); EE0C → U+0078 + U+0305 (x̅); EE0D → U+0079 + U+0305 (y̅); EE0E → U+0070 + U+0302 (p̂); EE0F → U+21D2 (⇒); EE12 → U+2264 (≤); EE13 → U+2265 (≥); EE16 → U+2252 (≒); EE19 → U+2208 (∈); EE27 → U+2207 (∇); EE2A → U+2235 (∵); EE2B → U+2234 (∴); EE3E → U+00AA (ª); EE3F → U+00BA (º); EE40 → U+2213 (∓); EE41 → U+2248 (≈); EE42 → U+21D4 (⇔); EE43 → U+2203 (∃); EE44 → U+2209 (∉); EE45 → U+2284 (⊄); EE46 → U+2288 (⊈); EE47 → U+220C (∌); EE48 → U+2285 (⊅); EE49 → U+2289 (⊉); EE4B → U+2221 (∡); EE4C → U+223E (∾); EE4D → U+2245 (≅); EE4E → U+2262 (≢); EE4F → U+221D (∝); EE54 → U+222C (∬); EE55 → U+222E (∮); EE56 → U+2202 (∂); EE5F → U+0192 (ƒ); EE61 → U+2103 (℃); EE62 → U+2109 (℉); EE69 → U+2196 (↖); EE6A → U+2197 (↗); EE6B → U+2198 (↘); EE6C → U+2199 (↙); EE71 → U+203B (※); EE76 → U+3010 (【); EE77 → U+3011 (】); EE78 → U+22BF (⊿); EE7B → "(Lock)"; EE7C → "(OpenLock)"; EE83 → U+2666 (♦); EE84 → U+20DF (⃟); EE91 → U+25AB (▫); EE92 → "*"; EE93 → U+02E3 (ˣ); EE97 → "(UpArrow)"; EE9C → "(Caps)"; EE9D → U+21E7 (⇧); EE9E → U+21BA (↺); EE9F → "(*10^x)"; EEA0 → "(QVSymbol)"; EEA1 → U+21E6 (⇦); EEA2 → U+2295 (⊕); EEA3 → U+2296 (⊖); EEA4 → U+2297 (⊗); EEA5 → U+2298 (⊘); EEA6 → U+2226 (∦); EEA8 → U+007A + U+0305 (z̅); EEA9 → U+0041 + U+0305 (A̅); EEAA → U+0042 + U+0305 (B̅); EEAB → U+0050 + U+0305 (P̅); EEAC → U+0051 + U+0305 (Q̅).'

ENTITIES = '  U+0022 "&#x0022;"; U+0026 "&amp;"; U+003C "&lt;"; U+003E "&gt;"; U+00A0 "&nbsp;"; U+00A1 "&iexcl;"; U+00A2 "&cent;"; U+00A3 "&pound;"; U+00A4 "&curren;"; U+00A5 "&yen;"; U+00A6 "&brvbar;"; U+00A7 "&sect;"; U+00A8 "&Dot;"; U+00A9 "&copy;"; U+00AA "&ordf;"; U+00AB "&laquo;"; U+00AC "&not;"; U+00AD "&shy;"; U+00AE "&reg;"; U+00AF "&macr;"; U+00B0 "&deg;"; U+00B1 "&plusmn;"; U+00B2 "&sup2;"; U+00B3 "&sup3;"; U+00B4 "&acute;"; U+00B5 "&micro;"; U+00B6 "&para;"; U+00B7 "&middot;"; U+00B8 "&cedil;"; U+00B9 "&sup1;"; U+00BA "&ordm;"; U+00BB "&raquo;"; U+00BC "&frac14;"; U+00BD "&frac12;"; U+00BE "&frac34;"; U+00BF "&iquest;"; U+00C0 "&Agrave;"; U+00C1 "&Aacute;"; U+00C2 "&Acirc;"; U+00C3 "&Atilde;"; U+00C4 "&Auml;"; U+00C5 "&Aring;"; U+00C6 "&AElig;"; U+00C7 "&Ccedil;"; U+00C8 "&Egrave;"; U+00C9 "&Eacute;"; U+00CA "&Ecirc;"; U+00CB "&Euml;"; U+00CC "&Igrave;"; U+00CD "&Iacute;"; U+00CE "&Icirc;"; U+00CF "&Iuml;"; U+00D0 "&ETH;"; U+00D1 "&Ntilde;"; U+00D2 "&Ograve;"; U+00D3 "&Oacute;"; U+00D4 "&Ocirc;"; U+00D5 "&Otilde;"; U+00D6 "&Ouml;"; U+00D7 "&times;"; U+00D8 "&Oslash;"; U+00D9 "&Ugrave;"; U+00DA "&Uacute;"; U+00DB "&Ucirc;"; U+00DC "&Uuml;"; U+00DD "&Yacute;"; U+00DE "&THORN;"; U+00DF "&szlig;"; U+00E0 "&agrave;"; U+00E1 "&aacute;"; U+00E2 "&acirc;"; U+00E3 "&atilde;"; U+00E4 "&auml;"; U+00E5 "&jmath;"; U+00E6 "&aelig;"; U+00E7 "&ccedil;"; U+00E8 "&egrave;"; U+00E9 "&eacute;"; U+00EA "&ecirc;"; U+00EB "&euml;"; U+00EC "&igrave;"; U+00ED "&iacute;"; U+00EE "&icirc;"; U+00EF "&iuml;"; U+00F0 "&eth;"; U+00F1 "&ntilde;"; U+00F2 "&ograve;"; U+00F3 "&oacute;"; U+00F4 "&ocirc;"; U+00F5 "&otilde;"; U+00F6 "&ouml;"; U+00F7 "&divide;"; U+00F8 "&oslash;"; U+00F9 "&ugrave;"; U+00FA "&uacute;"; U+00FB "&ucirc;"; U+00FC "&uuml;"; U+00FD "&yacute;"; U+00FE "&thorn;"; U+00FF "&yuml;"; U+0152 "&OElig;"; U+0153 "&oelig;"; U+0160 "&Scaron;"; U+0161 "&scaron;"; U+0178 "&Yuml;"; U+0192 "&fnof;"; U+02C6 "&#x02C6;"; U+02DC "&#x02DC;"; U+0391 "&#x0391;"; U+0392 "&#x0392;"; U+0393 "&Gamma;"; U+0394 "&Delta;"; U+0395 "&#x0395;"; U+0396 "&#x0396;"; U+0397 "&#x0397;"; U+0398 "&Theta;"; U+0399 "&#x0399;"; U+039A "&#x039A;"; U+039B "&Lambda;"; U+039C "&#x039C;"; U+039D "&#x039D;"; U+039E "&Xi;"; U+039F "&#x039F;"; U+03A0 "&Pi;"; U+03A1 "&#x03A1;"; U+03A3 "&Sigma;"; U+03A4 "&#x03A4;"; U+03A5 "&Upsi;"; U+03A6 "&Phi;"; U+03A7 "&#x03A7;"; U+03A8 "&Psi;"; U+03A9 "&Omega;"; U+03B1 "&alpha;"; U+03B2 "&beta;"; U+03B3 "&gamma;"; U+03B4 "&delta;"; U+03B5 "&epsi;"; U+03B6 "&zeta;"; U+03B7 "&eta;"; U+03B8 "&theta;"; U+03B9 "&iota;"; U+03BA "&kappa;"; U+03BB "&lambda;"; U+03BC "&mu;"; U+03BD "&nu;"; U+03BE "&xi;"; U+03BF "&#x03BF;"; U+03C0 "&pi;"; U+03C1 "&rho;"; U+03C2 "&sigmav;"; U+03C3 "&sigma;"; U+03C4 "&tau;"; U+03C5 "&upsi;"; U+03C6 "&phi;"; U+03C7 "&chi;"; U+03C8 "&psi;"; U+03C9 "&omega;"; U+03D1 "&thetav;"; U+03D2 "&#x03D2;"; U+03D6 "&piv;"; U+1D31 "E"; U+2002 "&ensp;"; U+2003 "&emsp;"; U+2009 "&thinsp;"; U+200C "&#x200C;"; U+200D "&#x200D;"; U+200E "&#x200E;"; U+200F "&#x200F;"; U+2013 "&ndash;"; U+2014 "&mdash;"; U+2018 "&lsquo;"; U+2019 "&rsquo;"; U+201A "&lsquor;"; U+201C "&ldquo;"; U+201D "&rdquo;"; U+201E "&ldquor;"; U+2020 "&dagger;"; U+2021 "&Dagger;"; U+2022 "&bull;"; U+2026 "&hellip;"; U+2030 "&permil;"; U+2032 "&prime;"; U+2033 "&Prime;"; U+2039 "&#x2039;"; U+203A "&#x203A;"; U+203E "&#x203E;"; U+2044 "&#x2044;"; U+20AC "&#x20AC;"; U+2102 "&#x2102;"; U+2111 "&image;"; U+2112 "&Laplacetrf;"; U+2115 "&#x2115;"; U+2118 "&weierp;"; U+211A "&#x211A;"; U+211C "&real;"; U+211D "&#x211D;"; U+2122 "&trade;"; U+2124 "&#x2124;"; U+2131 "&Fouriertrf;"; U+2135 "&aleph;"; U+2147 "&ExponentialE;"; U+2148 "&ImaginaryI;"; U+2190 "&larr;"; U+2191 "&uarr;"; U+2192 "&rarr;"; U+2193 "&darr;"; U+2194 "&harr;"; U+21B5 "&nsmid;"; U+21D0 "&lArr;"; U+21D1 "&uArr;"; U+21D2 "&rArr;"; U+21D3 "&dArr;"; U+21D4 "&hArr;"; U+2200 "&forall;"; U+2202 "&part;"; U+2203 "&exist;"; U+2205 "&empty;"; U+2207 "&nabla;"; U+2208 "&isin;"; U+2209 "&notin;"; U+220B "&ni;"; U+220F "&prod;"; U+2211 "&sum;"; U+2212 "&minus;"; U+2217 "&lowast;"; U+221A "&radic;"; U+221D "&vprop;"; U+221E "&infin;"; U+2220 "&ang;"; U+2227 "&and;"; U+2228 "&or;"; U+2229 "&cap;"; U+222A "&cup;"; U+222B "&int;"; U+2234 "&there4;"; U+223C "&thksim;"; U+2245 "&cong;"; U+2248 "&thkap;"; U+2260 "&ne;"; U+2261 "&equiv;"; U+2264 "&le;"; U+2265 "&ge;"; U+2282 "&sub;"; U+2283 "&sup;"; U+2284 "&nsub;"; U+2286 "&sube;"; U+2287 "&supe;"; U+2288 "&nsube;"; U+2295 "&oplus;"; U+2297 "&otimes;"; U+22A5 "&bottom;"; U+22C2 "&#x22C2;"; U+22C3 "&#x22C3;"; U+22C5 "&sdot;"; U+2308 "&lceil;"; U+2309 "&rceil;"; U+230A "&lfloor;"; U+230B "&rfloor;"; U+2329 "&lang;"; U+232A "&rang;"; U+25CA "&loz;"; U+2660 "&spades;"; U+2663 "&clubs;"; U+2665 "&#x2665;"; U+2666 "&epsiv;"; U+29A4 "&#x29A4;"; U+29A5 "&#x29A5;"; U+EDFC "<msup><mrow></mrow><mrow>-1</mrow></msup>".'


def parse_pages():
    pages = {0xEC: [0] * 256, 0xED: [0] * 256, 0xEE: [0] * 256}
    counts = {}
    for line in PAGES.strip().splitlines():
        m = re.match(r"\s*- Page (E[CDE]) \((\d+) entries\): (.*)$", line)
        lead = int(m.group(1), 16)
        counts[lead] = int(m.group(2))
        for item in m.group(3).rstrip(".").split("; "):
            step = 2 if "(every second)" in item else 1
            item = item.replace(" (every second)", "")
            left, right = item.split(" → ")
            codes = [int(c, 16) for c in left.split("–")]
            values = [int(v.replace("U+", ""), 16) for v in right.split("–")]
            first, last = codes[0], codes[-1]
            for i, code in enumerate(range(first, last + 1)):
                assert code >> 8 == lead
                pages[lead][code & 0xFF] = values[0] + i * step
            if len(values) > 1:
                assert values[0] + (last - first) * step == values[1], item
    for lead, table in pages.items():
        assert sum(1 for v in table if v) == counts[lead], (hex(lead), sum(1 for v in table if v))
    return pages


def parse_units(text):
    text = text.strip()
    if text.startswith('"'):
        return [ord(c) for c in text[1:text.index('"', 1)]]
    text = re.sub(r"\s*\(.*\)$", "", text)
    return [int(u.strip().replace("U+", ""), 16) for u in text.split("+ ")]


def parse_output():
    entries = []
    for item in OUTPUT_REPLACEMENTS.strip().rstrip(".").split("; "):
        code, repl = item.split(" → ", 1)
        entries.append((int(code, 16), parse_units(repl)))
    assert len(entries) == 79, len(entries)
    return entries


def parse_entities():
    entries = []
    for m in re.finditer(r'U\+([0-9A-F]{4}) "((?:[^"])*)"', ENTITIES):
        entries.append((int(m.group(1), 16), m.group(2)))
    assert len(entries) == 268, len(entries)
    return entries


def u16_literal(units):
    return "{" + ", ".join("0x%04X" % u for u in units) + "}"


def generate():
    pages = parse_pages()
    lines = ["// Generated by tools/gen/gen_unicode_tables.py; do not edit.", ""]
    lines.append("// UTF-16 values of the two-byte calculator characters, by lead byte")
    lines.append("// 0xEC, 0xED, 0xEE and trail byte; 0 means no value.")
    lines.append("const uint16_t kCalcCharPages[3][256] = {")
    for lead in (0xEC, 0xED, 0xEE):
        lines.append("    {")
        table = pages[lead]
        for row in range(0, 256, 8):
            lines.append("        " + " ".join("0x%04X," % v for v in table[row:row + 8]))
        lines.append("    },")
    lines.append("};")
    lines.append("")
    lines.append("// Readable replacements of the output converter: code, replacement units.")
    lines.append("const OutputReplacement kOutputReplacements[] = {")
    for code, units in parse_output():
        lines.append("    {0x%04X, %d, %s}," % (code, len(units), u16_literal(units + [0] * (10 - len(units)))))
    lines.append("};")
    lines.append("")
    lines.append("// The MathML entity table: UTF-16 unit, replacement text.")
    lines.append("const MathMLEntity kMathMLEntities[] = {")
    for unit, text in parse_entities():
        lines.append('    {0x%04X, "%s"},' % (unit, text.replace("\\\\", "\\\\\\\\").replace('"', '\\\\"')))
    lines.append("};")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=DEFAULT_OUT)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    text = generate()
    return design_docs.emit(text, args.out, args.check)


if __name__ == "__main__":
    sys.exit(main())
