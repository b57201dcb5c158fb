#!/usr/bin/env python3
"""Writes assets/scenes/stress_beach.json: the shipped beach with 1000 holiday-makers.

They are spread over the open zone's areas in the shipped beach's mix, 10 of every 14 on the sand
and 4 in the sea, interleaved so that the first N of the list keep the mix too (benchmarks take
the first N). Positions come from a fixed seed, so the file only changes when this script does.
"""
import json
import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parent.parent
COUNT = 1000
TEMPLATES = ["Tourist_Violet", "Tourist_Teal", "Tourist_Green"]

beach = json.loads((ROOT / "assets/scenes/beach.json").read_text())
open_zone = [a for a in beach["mapAreas"] if a["zone"] == 0]
sand = [a for a in open_zone if a["location"] == "Ground"]
sea = [a for a in open_zone if a["location"] == "Water"]

rng = random.Random(14)
npcs = []
for i in range(COUNT):
    area = rng.choice(sand if i % 14 < 10 else sea)
    (cx, _, cz), (hx, hz) = area["center"], area["halfSize"]
    x = cx + rng.uniform(-hx + 1, hx - 1)
    z = cz + rng.uniform(-hz + 1, hz - 1)
    npcs.append({"template": TEMPLATES[i % len(TEMPLATES)], "position": [round(x, 2), 0, round(z, 2)]})

beach["name"] = "Stress beach"
beach["npcs"] = npcs
out = ROOT / "assets/scenes/stress_beach.json"
# One line per list entry, as the shipped beach is written.
lines = []
for key, value in beach.items():
    if isinstance(value, list):
        items = ",\n".join("    " + json.dumps(v) for v in value)
        lines.append(f'  "{key}": [\n{items}\n  ]')
    elif isinstance(value, dict):
        fields = ",\n".join(f"    {json.dumps(k)}: {json.dumps(v)}" for k, v in value.items())
        lines.append(f'  "{key}": {{\n{fields}\n  }}')
    else:
        lines.append(f'  "{key}": {json.dumps(value)}')
out.write_text("{\n" + ",\n".join(lines) + "\n}\n")
print(f"wrote {out} with {COUNT} holiday-makers")
