#!/usr/bin/env python3
"""Lists, for each folder, the folders its #include lines name, and fails unless that is what the
"Uses" column of docs/architecture.md's layer table says and each folder used comes earlier in it."""
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
tops = {p.name for p in root.iterdir() if p.is_dir() and not p.name.startswith('.')}


def folder(parts):
    """tools/ holds programs of their own, so its folders count one by one."""
    return parts[0] + '/' + (parts[1] + '/' if parts[0] == 'tools' and len(parts) > 2 else '')


uses = {}
for path in sorted(root.rglob('*')):
    parts = path.relative_to(root).parts
    if parts[0] not in tops or parts[0] == 'build' or path.suffix not in ('.cpp', '.h', '.rc'):
        continue
    own = folder(parts)
    found = uses.setdefault(own, set())
    for name in re.findall(r'^\s*#\s*include\s+"([^"]+)"', path.read_text(errors='replace'), re.M):
        named = name.split('/')
        if len(named) > 1 and named[0] in tops and folder(named) != own:
            found.add(folder(named))

rows = []
for line in (root / 'docs/architecture.md').read_text().splitlines():
    cells = line.split('|')
    first = re.match(r'\s*`([a-z_/]+/)`', cells[1]) if len(cells) > 4 else None
    if first:
        rows.append((first.group(1), set(re.findall(r'`([a-z_/]+/)`', cells[3]))))
order = [name for name, _ in rows]
table = dict(rows)

faults = 0
for own in sorted(uses):
    print(f"{own}: {' '.join(sorted(uses[own]))}")
    if own not in table:
        print("  not in the layer table")
        faults += 1
        continue
    if uses[own] != table[own]:
        print(f"  the table says: {' '.join(sorted(table[own]))}")
        faults += 1
    for used in uses[own]:
        if used not in table or order.index(used) > order.index(own):
            print(f"  uses {used}, which is not listed before it")
            faults += 1
sys.exit(1 if faults else 0)
