#!/usr/bin/env python3
"""The layer rules of docs/architecture.md, checked over the sources (a ctest entry, tree.layers).

- src/model includes nothing of core/, app/ or view/: what the application must know, a model emits.
- src/core includes nothing of view/.
- src/ never includes the simulated service's script (kestrova/sim.hh): it is for the tests.
- The SDK layer's two back ends (platform/kestrova/src/sim, src/net) never include each other: they meet only at
  the seam (src/backend.hh).
- The SDK layer's shared objects (platform/kestrova/src outside sim/ and net/) include neither back end nor the
  simulated service's script (kestrova/sim.hh, which sim/ implements): they reach a back end only through the seam.
- Work is posted to another thread through tool/thread (Thread::postToSdk, Thread::postToUi, the bridge), where
  it is handed over in a Handover: no functor goes through QMetaObject::invokeMethod elsewhere. Calls of a view's
  function by name (invokeMethod(window, "openMainPage", ...)) are not posts of ours and stay.
- A function posted in src/ captures values, never `this` (nor everything, with [=] or [&]): it runs later, on
  the other thread, where the poster's members are not its own. It takes the receiving end as its argument.

Prints one line per breach (file:line: rule) and exits 1 when there is one.
Usage: layers.py [ROOT]   (ROOT: the repository, by default the one this file is in)
"""
import os
import re
import sys

SOURCE_ENDINGS = (".cpp", ".hpp", ".h", ".cc", ".hh", ".inc.cpp")

# (folder the rule applies to, include prefixes it may not use, why)
INCLUDE_RULES = [
    ("src/model", ("core/", "app/", "view/"), "the model layer calls no layer above it"),
    ("src/core", ("view/",), "the core layer does not include the views"),
    ("src", ("kestrova/sim.hh",), "the simulated service's script is for the tests"),
]

SDK_SRC = "platform/kestrova/src"
SDK_BACK_ENDS = (SDK_SRC + "/sim", SDK_SRC + "/net")
SIM_SCRIPT = "platform/kestrova/include/kestrova/sim.hh"

# (folder, subfolders left out, folder or file its includes may not reach, why): relative includes are resolved
# from the including file.
SEAM_RULES = [
    (SDK_SRC + "/sim", (), SDK_SRC + "/net", "the back ends meet only at the seam (backend.hh)"),
    (SDK_SRC + "/net", (), SDK_SRC + "/sim", "the back ends meet only at the seam (backend.hh)"),
    (SDK_SRC + "/net", (), SIM_SCRIPT, "the network knows no simulation"),
    (SDK_SRC, SDK_BACK_ENDS, SDK_SRC + "/sim", "the shared objects reach a back end only through the seam (backend.hh)"),
    (SDK_SRC, SDK_BACK_ENDS, SDK_SRC + "/net", "the shared objects reach a back end only through the seam (backend.hh)"),
    (SDK_SRC, SDK_BACK_ENDS, SIM_SCRIPT, "the simulated service's script is for the tests; sim/ implements it"),
]

# Where functors may be posted through invokeMethod: the bridge itself and its own tests.
POSTING_HOMES = ("src/tool/thread/", "tests/tool/thread/")
POSTING_SCOPE = ("src", "tests", "bench")
POSTS = re.compile(r"\b(postToModel|postToCore|postToModelAndBack|postToSdk|postToUi)\s*\(")


def sources(root, folder):
    base = os.path.join(root, folder)
    for directory, subfolders, files in os.walk(base):
        subfolders.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                path = os.path.join(directory, name)
                yield os.path.relpath(path, root), path


def without_comments(text):
    """The text with comments blanked out (line breaks kept), strings and characters left as they are."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i : j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def arguments(text, start):
    """The top-level arguments of the call whose opening parenthesis ends just before start."""
    depth, i, begin, args = 0, start, start, []
    while i < len(text):
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                args.append(text[begin:i].strip())
                return args
            depth -= 1
        elif c == "," and depth == 0:
            args.append(text[begin:i].strip())
            begin = i + 1
        i += 1
    return args


def line_of(text, index):
    return text.count("\n", 0, index) + 1


def names_a_method(argument):
    # invokeMethod(object, "name", ...) and its spelled-out forms, or a member function (&QTimer::stop): neither
    # carries data of ours across.
    return (bool(re.match(r'(u8|u|L)?"|Q\w*Literal\("|&', argument))
            or argument.endswith((".constData()", ".data()")))


def check(root):
    breaches = []
    include = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)
    for folder, forbidden, why in INCLUDE_RULES:
        for relative, path in sources(root, folder):
            text = without_comments(open(path, encoding="utf-8", errors="replace").read())
            for match in include.finditer(text):
                if match.group(1).startswith(forbidden):
                    breaches.append(f"{relative}:{line_of(text, match.start())}: includes \"{match.group(1)}\": {why}")
    for folder, left_out, other, why in SEAM_RULES:
        for relative, path in sources(root, folder):
            if any(relative.startswith(sub + os.sep) for sub in left_out):
                continue
            text = without_comments(open(path, encoding="utf-8", errors="replace").read())
            for match in include.finditer(text):
                name = match.group(1)
                candidates = [os.path.normpath(os.path.join(os.path.dirname(relative), name)),
                              os.path.normpath(os.path.join("platform/kestrova/include", name))]
                if any(c == other or c.startswith(other + os.sep) for c in candidates):
                    breaches.append(f"{relative}:{line_of(text, match.start())}: includes \"{name}\": {why}")
    call = re.compile(r"\binvokeMethod\s*\(")
    for folder in POSTING_SCOPE:
        for relative, path in sources(root, folder):
            if relative.startswith(POSTING_HOMES):
                continue
            text = without_comments(open(path, encoding="utf-8", errors="replace").read())
            for match in call.finditer(text):
                args = arguments(text, match.end())
                if len(args) >= 2 and not names_a_method(args[1]) and not any(
                        a.startswith(("Q_ARG(", "Q_RETURN_ARG(")) for a in args[2:]):
                    breaches.append(f"{relative}:{line_of(text, match.start())}: posts a functor with invokeMethod: "
                                    "use Thread::postToSdk or Thread::postToUi (tool/thread/Thread.hpp)")
    for relative, path in sources(root, "src"):
        if relative.startswith(POSTING_HOMES):
            continue
        text = without_comments(open(path, encoding="utf-8", errors="replace").read())
        for match in POSTS.finditer(text):
            for argument in arguments(text, match.end()):
                if not argument.startswith("["):
                    continue
                captures = [c.strip() for c in argument[1 : argument.find("]")].split(",")]
                if any(c in ("this", "*this", "=", "&") or re.search(r"=\s*this$", c) for c in captures):
                    breaches.append(f"{relative}:{line_of(text, match.start())}: {match.group(1)} of a function that "
                                    "captures this: capture values, take the receiving end as the argument")
    # Quick Test's waitForRendering fills a signal spy from the render thread while the test thread reads it.
    for folder, _, files in os.walk(os.path.join(root, "tests", "view")):
        for name in files:
            if not name.endswith(".qml"):
                continue
            path = os.path.join(folder, name)
            text = open(path, encoding="utf-8", errors="replace").read()
            for match in re.finditer(r"(?<![\w.])waitForRendering\s*\(", text):
                breaches.append(f"{os.path.relpath(path, root)}:{line_of(text, match.start())}: waitForRendering races "
                                "the render thread: use screenHelper.waitForFrame")
    return breaches


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    breaches = check(os.path.abspath(root))
    for breach in breaches:
        print(breach)
    if breaches:
        print(f"{len(breaches)} breach(es) of the layer rules (docs/architecture.md, Layers)")
        return 1
    print("the layer rules hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
