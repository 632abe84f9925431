#!/usr/bin/env python3
"""The layout CI holds the sources to: which src/ folders may include which, README's tables
against the code, shared test code only in tests/support. Prints each fault with its place and
exits 1 when there is one."""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
faults = []


def fault(place, text):
    faults.append(f"{place}: {text}")


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


def sources(folder):
    for root, _, names in os.walk(os.path.join(ROOT, folder)):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(root, name), ROOT)


# The floors of README's folder table: what each folder of src/ may include of ours. A folder
# not named here may include only itself. The engine's phase folders count as the engine.
CORE_BASE = {"result", "text", "bytes", "files"}
MAY_INCLUDE = {
    "result": set(),
    "text": set(),
    "bytes": set(),
    "files": {"result", "text"},
    "regex": {"text"},
    "rules": CORE_BASE | {"regex"},
    "web": CORE_BASE,
    "config": CORE_BASE,
    "package": CORE_BASE | {"regex", "config", "check"},
    "check": CORE_BASE,
    "job": CORE_BASE | {"regex", "web", "config", "package", "check"},
    "collect": CORE_BASE | {"regex", "rules", "web", "config", "job"},
    "engine": CORE_BASE | {"regex", "rules", "web", "config", "package", "job"},
    "session": CORE_BASE | {"regex", "rules", "web", "config", "package", "check", "job", "collect",
                            "engine"},
    "demo": CORE_BASE | {"config", "web"},
}
# Of some folders only these headers: the engine sees the job through its interface alone, the
# collector adds to the work list.
ONLY_HEADERS = {
    ("engine", "job"): {"job/item_engine.h"},
    ("collect", "job"): {"job/item_list.h", "job/list_file.h"},
}
PROGRAMS = {"cli", "app"}


def area_of(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else ""


def check_includes():
    for path in sources("src"):
        area = area_of(path)
        for number, line in enumerate(read(path).splitlines(), 1):
            place = f"{path}:{number}"
            qt = re.match(r'\s*#\s*include\s*<(Q[A-Za-z]+|Qt[A-Za-z]+/[^>]+)>', line)
            if qt and area != "app":
                fault(place, f"includes Qt <{qt.group(1)}>; only src/app may")
            m = re.match(r'\s*#\s*include\s*"([^"]+)"', line)
            if not m:
                continue
            header = m.group(1)
            if os.path.exists(os.path.join(ROOT, "tools", header)):
                fault(place, f"src/{area} includes {header} of the sample marketplace (tools/); "
                      "what both sides share lives in src/")
                continue
            target = header.split("/")[0] if "/" in header else area
            if target == area or not os.path.exists(os.path.join(ROOT, "src", header)):
                continue
            if area in PROGRAMS:
                if target in PROGRAMS:
                    fault(place, f"src/{area} includes {header} of the other program")
                continue
            if target in PROGRAMS:
                fault(place, f"the core (src/{area}) includes {header} of a program")
                continue
            allowed = MAY_INCLUDE.get(area, set())
            if target not in allowed:
                fault(place, f"src/{area} may not include {header} (src/{target})")
                continue
            only = ONLY_HEADERS.get((area, target))
            if only is not None and header not in only:
                fault(place, f"src/{area} may include of src/{target} only "
                      + ", ".join(sorted(only)) + f", not {header}")


def check_test_support():
    for path in sources("tests"):
        here = os.path.dirname(path)
        for number, line in enumerate(read(path).splitlines(), 1):
            m = re.match(r'\s*#\s*include\s*"([^"]+)"', line)
            if not m:
                continue
            for candidate in (os.path.join(here, m.group(1)), os.path.join("tests", m.group(1))):
                if os.path.exists(os.path.join(ROOT, candidate)):
                    folder = os.path.dirname(os.path.normpath(candidate))
                    if folder != here and not folder.startswith("tests/support"):
                        fault(f"{path}:{number}", f"includes {m.group(1)} of another test "
                              "folder; shared test code goes to tests/support")
                    break


def readme_section(readme, heading):
    at = readme.find(heading)
    if at < 0:
        return None
    end = readme.find("\n#", at + len(heading))
    return readme[at:] if end < 0 else readme[at:end]


def numbers_of_sentence(text):
    """The leading number of each comma-separated part of a sentence, asides in brackets
    left out: "0 written, 3 partly (rows), 2 refused" gives {0, 3, 2}."""
    text = re.sub(r"\([^)]*\)", "", text)
    found = set()
    for part in re.split(r",|;", text):
        m = re.match(r"\s*(\d+)\b", part)
        if m:
            found.add(int(m.group(1)))
    return found


def readme_lists_all(found, stated, coded, absent, not_in_readme, not_in_code):
    """README states exactly what the code has: `found` false means README lacks the list."""
    if not found:
        fault("README.md", absent)
    for name in sorted(coded - stated):
        fault("README.md", not_in_readme.format(name))
    for name in sorted(stated - coded):
        fault("README.md", not_in_code.format(name))


def settings_keys(readme, heading, ini_section, key_pattern):
    """README's table under `heading` names exactly the keys of [ini_section] the code reads."""
    section = readme_section(readme, heading)
    stated = set(re.findall(r"^\| `([a-z_]+)` \|", section or "", re.M))
    coded = set()
    for path in sources("src"):
        text = read(path)
        if ini_section in text:
            coded |= set(re.findall(key_pattern, text))
    readme_lists_all(section, stated, coded, "no \"{}\" section".format(heading),
                     "[" + ini_section + "] key {} of the code is not in README's table",
                     "[" + ini_section + "] key {} of README's table is not read by the code")


def check_readme():
    readme = read("README.md")
    # Exit codes of the command line.
    stated = set()
    for m in re.finditer(r"Exit codes?:([^.]*)\.", readme):
        stated |= numbers_of_sentence(m.group(1))
    for m in re.finditer(r"Exit (\d+:[^.]*)\.", readme):
        stated |= {int(n) for n in re.findall(r"(\d+):", m.group(1))}
    coded = set()
    for path in sources("src/cli"):
        coded |= {int(n) for n in re.findall(r"constexpr int exit\w+ = (\d+);", read(path))}
    readme_lists_all(stated, stated, coded, "no \"Exit codes:\" of the command line found",
                     "exit code {} of src/cli is not in README's exit codes",
                     "exit code {} of README is no exitXxx constant of src/cli")

    # Check codes of the package check.
    m = re.search(r"Codes: (`[^.]*)\.", readme)
    stated = set(re.findall(r"`([a-z-]+)`", m.group(1))) if m else set()
    coded = set()
    for path in sources("src/check"):
        coded |= set(re.findall(r'return "([a-z]+(?:-[a-z]+)+|[a-z]+)";', read(path)))
    coded.discard("unknown")
    problem_codes = {c for c in coded if "-" in c or c in stated}
    readme_lists_all(stated, stated, problem_codes, "no \"Codes:\" of the package check found",
                     "check code {} of src/check is not in README's codes",
                     "check code {} of README is not given by src/check")

    # The keys of [LIMITS] and [PACING].
    settings_keys(readme, "### Download limits", "LIMITS", r'wholeNumber\(\w+, "([a-z_]+)"[,)]')
    settings_keys(readme, "### Pacing", "PACING", r'number\(\w+, "([a-z_]+)"')

    # The page rules: a rule's name is its section and key.
    rules_file = os.path.join(ROOT, "data", "rules.ini")
    if os.path.exists(rules_file):
        rules = set()
        section = None
        for line in read("data/rules.ini").splitlines():
            m = re.match(r"^\[([a-z0-9_]+)\]\s*$", line)
            if m:
                section = m.group(1)
                continue
            m = re.match(r"^([a-z0-9_]+)\s*=", line)
            if m and section and section != "rules":
                rules.add(section + "." + m.group(1))
        tables = [t for t in re.findall(r"((?:^\|.*\|\n)+)", readme, re.M)
                  if re.search(r"^\|\s*rule\b", t, re.M | re.I)]
        stated = set()
        for table in tables:
            stated |= set(re.findall(r"^\| `([^`]+)` \|", table, re.M))
        readme_lists_all(tables, stated, rules, "no table of the page rules of data/rules.ini",
                         "rule {} of data/rules.ini is not in README's rule table",
                         "rule {} of README's table is not in data/rules.ini")


check_includes()
check_test_support()
check_readme()
for line in faults:
    print(line)
if faults:
    print(f"layout: {len(faults)} fault(s)", file=sys.stderr)
    sys.exit(1)
print("layout: includes, test support and README tables hold")
