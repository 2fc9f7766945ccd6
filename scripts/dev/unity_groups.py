#!/usr/bin/env python3
"""Sorts a target's sources into unity groups whose files declare no file-level name in common.

A unity group is compiled as one unit, so two of its files that each define a helper of the same name (in an
anonymous namespace, or static) would clash, or one's overload would be taken for the other's. A file's
file-level names are the names its declarations at namespace scope introduce (and the types it declares
meta-types), read from the source. A file's names also clash with those of the headers another file of the group
includes (found in the file's folder or an -I folder), and files that open different namespaces (`using namespace`)
are kept apart: the directive reaches the rest of the group. CMake runs it when it configures (kv_unity_groups in
CMakeLists.txt).
    unity_groups.py <group size> [-I<folder>...] <source>...   prints one group a line, its files separated by "|"
"""
import os
import re
import sys

KEYWORDS = {'if', 'for', 'while', 'switch', 'return', 'sizeof', 'decltype', 'alignof', 'static_assert', 'namespace',
            'operator', 'template', 'typename', 'const', 'constexpr', 'static', 'inline', 'auto', 'void', 'int',
            'bool', 'char', 'unsigned', 'long', 'double', 'float', 'size_t', 'struct', 'class', 'enum', 'union',
            'using', 'extern', 'Q_OBJECT', 'explicit', 'noexcept', 'override', 'final', 'default', 'delete'}


def strip(text):
    text = re.sub(r'//[^\n]*|/\*.*?\*/', ' ', text, flags=re.S)
    text = re.sub(r'R"([^(]*)\(.*?\)\1"', '""', text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"|\'(\\.|[^\'\\\n])*\'', '""', text)
    return re.sub(r'^[ \t]*#(?:\\\n|[^\n])*', ' ', text, flags=re.M)


DECLARED = {}  # a file's Q_DECLARE_... macros: (macro, argument)


def file_names(path):
    """Names declared at namespace scope (outside any class or function body)."""
    text = strip(open(path, encoding='utf-8').read())
    names = set()
    # A macro's line (KV_TEST(...), Q_DECLARE_METATYPE(...)) ends without a semicolon. A type declared a
    # meta-type twice in one unit is a second specialisation: the declarations are kept (DECLARED) and compared
    # once the aliases are known (declared_types).
    for macro in re.finditer(r'^[ \t]*([A-Z][A-Z0-9_]*)\((.*)\)[ \t]*;?[ \t]*$', text, flags=re.M):
        if macro.group(1).startswith('Q_DECLARE'):
            DECLARED.setdefault(path, set()).add((macro.group(1), macro.group(2)))
    text = re.sub(r'^[ \t]*[A-Z][A-Z0-9_]*\(.*\)[ \t]*;?[ \t]*$', ' ', text, flags=re.M)
    stack = []  # a namespace's name ('' when anonymous) for a namespace's brace, None for any other brace
    statement = ''
    for token in re.finditer(r'[{};]|[^{};]+', text):
        part = token.group(0)
        at_file_level = all(entry is not None for entry in stack)
        scope = '::'.join(entry for entry in stack if entry)
        if part == '{':
            head = statement.strip()
            namespace = re.match(r'^(?:inline\s+)?namespace\s*([\w:]*)\s*$', head)
            if head == 'extern ""':
                entry = ''
            elif namespace:
                entry = namespace.group(1)
            else:
                entry = None
                if at_file_level:
                    declared(head, names, scope)
            stack.append(entry)
            statement = ''
        elif part == '}':
            if stack:
                stack.pop()
            statement = ''
        elif part == ';':
            if at_file_level:
                declared(statement.strip(), names, scope)
            statement = ''
        else:
            statement += part
    return names


def declared(head, names, scope):
    """Adds the name a declaration at namespace scope introduces, with its namespace."""
    def add(name):
        names.add(f'{scope}::{name}' if scope else name)

    head = re.sub(r'\s+', ' ', head)
    if not head or head.startswith(('using namespace', 'namespace ', 'template <>', 'extern template')):
        return
    head = re.sub(r'^template ?<.*?> ?', '', head)
    match = re.match(r'^(?:typedef .* )?(?:struct|class|enum(?: class| struct)?|union) (?:\[\[[^\]]*\]\] )?([A-Za-z_]\w*)', head)
    if match and not re.search(r'\)\s*(const)?\s*$', head):
        add(match.group(1))
        return
    match = re.match(r'^using ([A-Za-z_]\w*) ?=', head)
    if match:
        add(match.group(1))
        return
    if head.startswith('using '):
        return
    # A function: the name before its parameter list; a qualified one (Class::member) belongs to its class.
    match = re.search(r'([~\w:]+) ?\(', head)
    before = head[:match.start()] if match else ''
    if match and '=' not in before:
        if '::' in match.group(1) or match.group(1) in KEYWORDS or not before.strip():
            return
        add(match.group(1))
        return
    # A variable: the name before its initialiser, or the last name of the declaration; each of a list
    # (`constexpr double A = 1, B = 2;`).
    first, *others = declarators(head)
    first = first.split('=')[0]
    first = re.sub(r'\[[^\]]*\]|\{.*', '', first).strip()
    match = re.search(r'([A-Za-z_]\w*)\s*$', first)
    if match and match.group(1) not in KEYWORDS and ' ' in first:
        add(match.group(1))
        for other in others:
            match = re.match(r'^[\s*&]*([A-Za-z_]\w*)', other)
            if match and match.group(1) not in KEYWORDS:
                add(match.group(1))


def declarators(head):
    """A declaration split at its commas between declarators (not those of brackets, or of template
    arguments before an initialiser)."""
    parts, depth, angle, start, initialiser = [], 0, 0, 0, False
    for index, char in enumerate(head):
        if char in '([{':
            depth += 1
        elif char in ')]}':
            depth -= 1
        elif char == '<' and not initialiser:
            angle += 1
        elif char == '>' and not initialiser and angle:
            angle -= 1
        elif char == '=' and not depth and not angle:
            initialiser = True
        elif char == ',' and not depth and not angle:
            parts.append(head[start:index])
            start, initialiser = index + 1, False
    parts.append(head[start:])
    return parts


def included_headers(path, folders):
    """The project headers a file includes itself, in order: each found beside it or in the first folder that has it."""
    for include in re.findall(r'^[ \t]*#[ \t]*include[ \t]*[<"]([^>"]+)[>"]', open(path, encoding='utf-8').read(),
                              flags=re.M):
        for folder in [os.path.dirname(path)] + folders:
            header = os.path.normpath(os.path.join(folder, include))
            if os.path.isfile(header):
                yield header
                break


def header_names(path, folders, seen):
    """The file-level names of the project headers a file includes, and of theirs."""
    names = set()
    for header in included_headers(path, folders):
        if header not in seen:
            seen[header] = set()  # a cycle ends here
            seen[header] = file_names(header) | header_names(header, folders, seen)
        names |= seen[header]
    return names


def headers(path, folders, seen):
    """The project headers a file includes, and theirs."""
    for header in included_headers(path, folders):
        if header not in seen:
            seen.add(header)
            yield header
            yield from headers(header, folders, seen)


def type_aliases(paths):
    """Every alias of a type the files declare (`using A = B;`, `typedef B A;`), by its name."""
    aliases = {}
    for path in paths:
        text = strip(open(path, encoding='utf-8').read())
        for name, target in re.findall(r'\busing\s+(\w+)\s*=\s*([^;{}]+);', text):
            aliases.setdefault(name, set()).add(target)
        for target, name in re.findall(r'\btypedef\s+([^;{}()]+?)\s*\b(\w+)\s*;', text):
            aliases.setdefault(name, set()).add(target)
    return aliases


def declared_types(path, aliases):
    """A file's Q_DECLARE_... macros, each type written without namespaces and with the aliases it may be
    replaced: files whose sets meet declare one type twice."""
    def plain(text):
        return re.sub(r'\s+|\b(?:const|struct|class|enum|typename)\b|(?:\w+\s*::\s*)+', '', text)

    result = set()
    for macro, argument in DECLARED.get(path, ()):
        forms = {plain(argument)}
        for _ in range(4):  # an alias of an alias
            forms |= {re.sub(rf'\b{re.escape(name)}\b', plain(target), form)
                      for form in forms for name in re.findall(r'\w+', form) if name in aliases
                      for target in aliases[name]}
        result |= {f'{macro}({form})' for form in forms}
    return result


def groups(size, sources, folders):
    seen = {}
    included = {source: header_names(source, folders, seen) for source in sources}
    # A name a file defines in the namespace where one of its headers declares it is the header's (a function of
    # the layer's API).
    own = {source: file_names(source) - included[source] for source in sources}
    # A using-declaration at file level (`using kvtest::SipLab;`) makes the name the group's.
    imported = {source: set(re.findall(r'^using\s+[\w:]*::(\w+)\s*;', strip(open(source, encoding='utf-8').read()),
                                       flags=re.M)) for source in sources}
    # The meta-types declared, once the aliases of the files and their headers are known.
    every_header = {source: list(headers(source, folders, set())) for source in sources}
    aliases = type_aliases(set(sources) | {header for source in sources for header in every_header[source]})
    for source in sources:
        own[source] |= declared_types(source, aliases) - set().union(
            *(declared_types(header, aliases) for header in every_header[source]))
        included[source] |= set().union(*(declared_types(header, aliases) for header in every_header[source]))
    visible = {source: own[source] | included[source] | imported[source] for source in sources}

    # A `using namespace` reaches the rest of the group: only files that open the same namespaces share one (a
    # namespace of literals brings only its suffixes).
    opens = {source: frozenset(name for name in re.findall(r'^using namespace ([\w:]+);',
                                                           open(source, encoding='utf-8').read(), flags=re.M)
                               if not name.endswith('_literals')) for source in sources}

    # Names by their last part: two of one last part meet when they are one name, or when both are seen unqualified
    # at file level, in the global namespace or one the group opens (kvtest::sdkCore and a file's own sdkCore after a
    # `using namespace kvtest`).
    def by_last(names):
        table = {}
        for name in names:
            table.setdefault(name.split('::')[-1], set()).add(name)
        return table

    own_last = {source: by_last(own[source]) for source in sources}
    visible_last = {source: by_last(visible[source]) for source in sources}

    def scope(name):
        return name.rpartition('::')[0]

    def meets(a, b):
        opened = opens[a] | {''}
        for last, names in own_last[a].items():
            for other in visible_last[b].get(last, ()):
                for name in names:
                    if name == other or (scope(name) in opened and scope(other) in opened):
                        return True
        return False

    def clash(a, b):
        return opens[a] != opens[b] or meets(a, b) or meets(b, a)

    # The files that clash with most others are placed first, while every group still has room for them.
    clashes = {source: sum(1 for other in sources if other != source and clash(source, other)) for source in sources}
    result = []
    for source in sorted(sources, key=lambda source: -clashes[source]):
        for files in result:
            if len(files) < size and not any(clash(source, other) for other in files):
                files.append(source)
                break
        else:
            result.append([source])
    # Each group in the order of its first file in the list, each file in its group in the list's order.
    order = {source: index for index, source in enumerate(sources)}
    listed = [sorted(files, key=order.get) for files in result]
    return sorted(listed, key=lambda files: order[files[0]])


if __name__ == '__main__':
    size = int(sys.argv[1])
    folders = [argument[2:] for argument in sys.argv[2:] if argument.startswith('-I')]
    sources = [argument for argument in sys.argv[2:] if not argument.startswith('-I')]
    for files in groups(size, sources, folders):
        print('|'.join(files))
