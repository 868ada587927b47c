#!/usr/bin/env python3
"""Writes assets/maps/base.json: the floors are drawn here by hand, the walls follow from them.

Floors are boxes on a 1-unit grid given as (x0, y0, x1, y1); every grid cell next to a floor that is not
itself floor becomes wall, and wall cells are merged into as few boxes as possible.
"""
import json, math, os

FLOORS = [
    ("Cafeteria", (-10, 6, 10, 22)),
    ("Laboratory", (-38, 10, -22, 22)),
    ("Reactor", (22, 10, 38, 22)),
    ("Oxygen", (-38, -14, -22, 0)),
    ("Electrical", (22, -14, 38, 0)),
    ("Storage", (-10, -24, 10, -6)),
    ("Security", (-20, -24, -12, -16)),
    ("Admin", (12, -24, 20, -16)),
    ("West hall", (-22, 13, -10, 17)),
    ("East hall", (10, 13, 22, 17)),
    ("South hall", (-2, -6, 2, 6)),
    ("Lab stairs", (-32, 0, -28, 10)),
    ("Reactor stairs", (28, 0, 32, 10)),
    ("Oxygen hall", (-22, -12, -10, -8)),
    ("Electrical hall", (10, -12, 22, -8)),
    ("Security hall", (-18, -16, -14, -12)),
    ("Admin hall", (14, -16, 18, -12)),
    # The secret passage from Security into Storage; the secret door stands in it.
    ("Secret passage", (-12, -22, -10, -19)),
]
TABLE = (0.0, 14.0, 2.0, 2.0)  # the meeting table: centre and size, a solid obstacle


def cells_of(box):
    x0, y0, x1, y1 = box
    return {(x, y) for x in range(x0, x1) for y in range(y0, y1)}


def walls_from(floor):
    wall = set()
    for (x, y) in floor:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                c = (x + dx, y + dy)
                if c not in floor:
                    wall.add(c)
    boxes = []
    # Horizontal runs per row, then stack equal runs of consecutive rows.
    runs = {}
    for y in sorted({c[1] for c in wall}):
        xs = sorted(c[0] for c in wall if c[1] == y)
        start = prev = xs[0]
        for x in xs[1:] + [None]:
            if x is not None and x == prev + 1:
                prev = x
                continue
            runs.setdefault((start, prev), []).append(y)
            if x is not None:
                start = prev = x
    for (x0, x1), ys in runs.items():
        ys.sort()
        s = p = ys[0]
        for y in ys[1:] + [None]:
            if y is not None and y == p + 1:
                p = y
                continue
            boxes.append((x0, s, x1 + 1, p + 1))
            if y is not None:
                s = p = y
    boxes.sort(key=lambda b: (b[1], b[0]))
    return boxes


def rect(x0, y0, x1, y1):
    return {"x": (x0 + x1) / 2, "y": (y0 + y1) / 2, "w": x1 - x0, "h": y1 - y0}


def main():
    floor = set()
    for _, box in FLOORS:
        floor |= cells_of(box)
    walls = [rect(*b) for b in walls_from(floor)]
    tx, ty, tw, th = TABLE
    walls.append({"x": tx, "y": ty, "w": tw, "h": th})
    spawns = [[round(tx + 4.5 * math.cos(math.radians(90 - 30 * i)), 2),
               round(ty + 4.5 * math.sin(math.radians(90 - 30 * i)), 2)] for i in range(12)]
    st = lambda tag, tid, sub, x, y: {"tag": tag, "taskId": tid, "sub": sub, "at": [x, y]}
    data = {
        "name": "Base",
        "floors": [dict(name=n, **rect(*b)) for n, b in FLOORS],
        "walls": walls,
        "spawns": spawns,
        "camReportPos": [tx, ty],
        "meetingTable": [tx, ty],
        "stations": [
            st("Ajustar", 1, 1, 30.5, 20.5), st("Ajustar", 1, 2, -7.5, -22.5), st("Ajustar", 1, 3, 18.5, -22.5),
            st("Cables", 2, 1, 36.5, -1.5), st("Cables", 2, 2, -36.5, 20.5), st("Cables", 2, 3, 8.5, 20.5),
            st("Inicializador", 3, 1, 36.5, 11.5),
            st("password", 4, 1, 13.5, -17.5), st("password", 4, 2, -18.5, -22.5), st("password", 4, 3, -8.5, 7.5),
            st("Coincidencias", 5, 1, -24.5, 11.5), st("Coincidencias", 5, 2, 7.5, -22.5),
            st("Coincidencias", 5, 3, 24.5, -12.5),
            st("Estabilizador", 6, 1, 24.5, 20.5), st("Estabilizador", 6, 2, -36.5, -12.5),
            st("Estabilizador", 6, 3, 36.5, -12.5), st("Estabilizador", 6, 4, -36.5, 11.5),
            st("Lab", 7, 1, -29.5, 20.5), st("Lab", 7, 2, 0.5, -22.5), st("Lab", 7, 3, 24.5, 11.5),
            st("Oxigeno", 8, 1, -36.5, -1.5), st("Oxigeno", 8, 2, -24.5, -1.5), st("Oxigeno", 8, 3, 8.5, 7.5),
        ],
        "fusibles": [30.0, -12.5],
        "tptask": [-7.5, -8.5],
        "preRoundStation": [-8.5, 20.5],
        "cameraStation": [-16.0, -17.5],
        "emergency": [tx, ty],
        "teleports": [
            {"group": 1, "pads": [[-34.5, 15.5], [-34.5, -7.0], [-13.5, -22.5]]},
            {"group": 2, "pads": [[34.5, 15.5], [34.5, -7.0], [13.5, -22.5]]},
        ],
        "doors": [
            dict(id=1, **rect(-12, 13, -11, 17)), dict(id=1, **rect(11, 13, 12, 17)),
            dict(id=2, **rect(-2, -5, 2, -4)),
            dict(id=3, **rect(-21, -12, -20, -8)),
            dict(id=4, **rect(20, -12, 21, -8)),
        ],
        "secretDoor": rect(-12, -22, -10, -19),
        "securityCameras": [
            {"at": [-9.5, 21.5], "facing": -45.0},
            {"at": [-37.5, -0.5], "facing": -45.0},
            {"at": [37.5, -0.5], "facing": -135.0},
            {"at": [9.5, -6.5], "facing": -135.0},
        ],
        "minimap": {"origin": [-40.0, -26.0], "farCorner": [40.0, 24.0]},
    }
    out = os.path.join(os.path.dirname(__file__), "..", "base.json")
    with open(out, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
