#!/usr/bin/env python3
"""unity_keys.py ROOT OUT: the file-local names of every C++ source, for the
unity batches of the build (cmake/qv.cmake).

A unity batch compiles several sources as one translation unit, so two of
them that define the same file-local name (a helper function, constant, type
or alias in an anonymous namespace, a static at file scope, a macro) either
clash or, worse, overload each other so that one file's call quietly reaches
the other file's helper. The build keeps such sources in different batches:
this script lists, for each source that has any, the names it defines
locally, and adds the names cmake/unity_exclusions.txt records for clashes
the scan does not see. OUT is a CMake file that sets QVUK_<path> to the
source's names (path as a C identifier, relative to ROOT).

An alias (`using Case = calctest::EntryCase;`) may be declared again in the
same scope for the same type, and a using-declaration (`using other::Case;`)
again for the same name, so sources whose only definitions of a name are
such declarations of one meaning may share a batch; they still never meet a
declaration of that name with another meaning, nor any other definition."""
import os
import re
import subprocess
import sys

STRIP = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'|//.*$')
SKIP = re.compile(r'^\s*(using\s+namespace|namespace|template|#|\}|extern|return|friend|public|private|protected)')
FUNCTION = re.compile(r'^\s*(?:static\s+)?(?:inline\s+)?(?:constexpr\s+)?[A-Za-z_][\w:<>,*&\s]*?[\s*&](\w+)\s*\(')
VALUE = re.compile(r'^\s*(?:static\s+)?(?:inline\s+)?(?:constexpr|const|thread_local)?\s*'
                   r'[A-Za-z_][\w:<>,*&\s]*?[\s*&](\w+)\s*(?:=|\[|\{|;)')
TYPE = re.compile(r'^\s*(?:struct|class|union|enum(?:\s+class)?)\s+(\w+)')
ALIAS = re.compile(r'^\s*using\s+(\w+)\s*=')
USING_DECLARATION = re.compile(r'^\s*using\s+((?:\w+)?(?:::\w+)*::(\w+))\s*;')
ALIAS_TYPE = re.compile(r'^\s*using\s+(\w+)\s*=\s*([^;]*?)\s*;\s*$')
TYPEDEF = re.compile(r'^\s*typedef\b.*?(\w+)\s*;')
ENUMERATOR = re.compile(r'^\s*(k\w+)\s*(?:=[^,]*)?,?\s*$')
MACRO = re.compile(r'^\s*#\s*define\s+(\w+)')
UNNAMED_ENUM = re.compile(r'^\s*enum\s*(?::[^{]*)?\{')
# A variable of an unnamed class type (`constexpr struct { ... } kRows[] =`):
# its name follows the closing brace.
UNNAMED_CLASS = re.compile(r'^\s*(?:(?:static|inline|constexpr|const|thread_local)\s+)*(?:struct|class|union)\s*\{')
CLOSED_CLASS_NAMES = re.compile(r'^[^{]*?\}\s*\**\s*(\w+)(.*)$')


def enumerators(code):
    """The enumerators written on the enum's own line, after its brace."""
    body = code.split('{', 1)[1].split('}', 1)[0] if '{' in code else ''
    return {m.group(1) for m in re.finditer(r'(?:^|,)\s*([A-Za-z_]\w*)\s*(?==|,|$)', body)}


def declared_after_brace(code):
    """The names declared after the closing brace of an unnamed class:
    `} kRows[] = {...}, kMore[] = {...};` gives kRows and kMore."""
    m = CLOSED_CLASS_NAMES.match(code)
    if not m:
        return set()
    rest = re.sub(r'\{[^{}]*\}', '', m.group(2))
    while re.search(r'\{[^{}]*\}', rest):
        rest = re.sub(r'\{[^{}]*\}', '', rest)
    return {m.group(1)} | set(re.findall(r',\s*\**\s*([A-Za-z_]\w*)', rest))


WORDS = {'if', 'for', 'while', 'switch', 'return', 'sizeof', 'else', 'do', 'case', 'default', 'new', 'delete',
         'int', 'char', 'bool', 'double', 'float', 'void', 'auto', 'size_t'}


def local_names(path):
    """The source's file-local names, and of them the ones it declares as
    aliases, each with the set of types it names (as written, spaces out)."""
    names = set()
    aliases = {}
    depth = 0     # braces open before this line
    anon = []     # depths at which anonymous namespaces were opened
    enum_depth = None
    class_depth = None  # depth of an unnamed class whose variables follow its brace
    with open(path, errors='replace') as f:
        lines = f.read().split('\n')
    for line in lines:
        code = STRIP.sub('', line)
        m = MACRO.match(code)
        if m:
            names.add(m.group(1))
        if re.match(r'^\s*namespace\s*\{', code):
            anon.append(depth)
        else:
            top_of_anon = bool(anon) and depth == anon[-1] + 1
            file_static = depth == 0 and code.startswith('static ')
            if enum_depth is not None and depth == enum_depth + 1:
                m = ENUMERATOR.match(code)
                if m:
                    names.add(m.group(1))
            using = USING_DECLARATION.match(code) if top_of_anon or depth == 0 else None
            if class_depth is not None and depth == class_depth + 1 and code.lstrip().startswith('}'):
                names.update(declared_after_brace(code))
                class_depth = None
            if using:
                # `using other::Name;` brings Name in, as an alias of it would.
                aliases.setdefault(using.group(2), set()).add('using ' + re.sub(r'^::', '', using.group(1)))
            elif (top_of_anon or (depth == 0 and code.lstrip().startswith('enum'))) and UNNAMED_ENUM.match(code):
                enum_depth = depth
                names.update(enumerators(code))
            elif (top_of_anon or file_static) and UNNAMED_CLASS.match(code):
                if code.count('{') > code.count('}'):
                    class_depth = depth
                else:
                    names.update(declared_after_brace(code.split('{', 1)[1]))
            elif (top_of_anon or file_static) and not SKIP.match(code):
                for pattern in (TYPE, ALIAS, TYPEDEF):
                    m = pattern.match(code)
                    if m:
                        a = ALIAS_TYPE.match(code) if pattern is ALIAS else None
                        if a:
                            aliases.setdefault(a.group(1), set()).add(re.sub(r'\s+', '', a.group(2)))
                        else:
                            names.add(m.group(1))
                        if code.lstrip().startswith('enum'):
                            enum_depth = depth
                            names.update(enumerators(code))
                        break
                else:
                    m = FUNCTION.match(code) or VALUE.match(code)
                    # A member defined outside its class (Foo::Bar) is not local.
                    if (m and m.group(1) not in WORDS and not m.group(1).endswith('_t')
                            and not re.search(r'::\s*' + m.group(1) + r'\b', code)):
                        names.add(m.group(1))
                        # The further names of one declaration: `k = 1, l = 2;`.
                        if m.re is VALUE and '(' not in code:
                            names.update(re.findall(r',\s*([A-Za-z_]\w*)\s*=', code))
        depth += code.count('{') - code.count('}')
        if enum_depth is not None and depth <= enum_depth:
            enum_depth = None
        while anon and depth <= anon[-1]:
            anon.pop()
    # Only names declared as nothing but aliases of one type stay aliases.
    names |= {n for n, t in aliases.items() if n in names or len(t) > 1}
    aliases = {n: next(iter(t)) for n, t in aliases.items() if n not in names}
    return names | set(aliases), aliases


def alias_keys(scanned):
    """The clash keys of every source: its local names, where each name that
    a source declares only as an alias is replaced by keys that only the
    sources giving the name another meaning share with it. Each such alias
    has a key of its own that every other kind of definition of the name
    carries too, and one key with each alias of the name to another type.
    So two aliases of one type share no key, and anything else that
    defines the name clashes with both."""
    alias_sources = {}
    for rel, (_, aliases) in sorted(scanned.items()):
        for n, t in aliases.items():
            alias_sources.setdefault(n, []).append((rel, t))
    result = {}
    for rel, (names, aliases) in scanned.items():
        keys = set()
        for n in names:
            others = alias_sources.get(n, [])
            if n not in aliases:
                keys.add(n)
                keys.update('%s__%d' % (n, i) for i in range(len(others)))
                continue
            mine = others.index((rel, aliases[n]))
            keys.add('%s__%d' % (n, mine))
            keys.update('%s__%d_%d' % (n, min(mine, i), max(mine, i))
                        for i, (_, t) in enumerate(others) if t != aliases[n])
        result[rel] = keys
    return result


def recorded(root):
    """The clash names cmake/unity_exclusions.txt records, by source."""
    keys = {}
    with open(os.path.join(root, 'cmake', 'unity_exclusions.txt')) as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            path, _, name = line.partition('#')
            name = name.strip().split(' ')[0]
            if path.strip() and re.fullmatch(r'\w+', name):
                keys.setdefault(path.strip(), set()).add(name)
    return keys


def main():
    root, out = sys.argv[1], sys.argv[2]
    files = subprocess.check_output(['git', '-C', root, 'ls-files', '*.cpp'], text=True).split()
    if not files:  # not a git checkout: every source below ROOT
        files = [os.path.relpath(os.path.join(d, n), root) for d, _, ns in os.walk(root) for n in ns
                 if n.endswith('.cpp') and '/build' not in d]
    extra = recorded(root)
    scanned = {}
    for rel in files:
        if os.path.exists(os.path.join(root, rel)):
            names, aliases = local_names(os.path.join(root, rel))
            # A recorded clash is never an alias that may meet its twin.
            recorded_names = extra.get(rel, set())
            scanned[rel] = (names | recorded_names, {n: t for n, t in aliases.items() if n not in recorded_names})
    keys = alias_keys(scanned)
    lines = ['# Generated by tools/unity_keys.py; do not edit.']
    for rel in sorted(scanned):
        names = keys[rel]
        if names:
            ident = re.sub(r'\W', '_', rel)
            lines.append('set(QVUK_%s "%s")' % (ident, ';'.join(sorted(names))))
    text = '\n'.join(lines) + '\n'
    try:
        with open(out) as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(out + '.tmp', 'w') as f:
        f.write(text)
    os.replace(out + '.tmp', out)
    return 0


if __name__ == '__main__':
    sys.exit(main())
