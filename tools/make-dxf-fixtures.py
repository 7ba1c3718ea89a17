#!/usr/bin/python3
"""Writes the DXF files the DXF import tests read, with ezdxf (Debian package
python3-ezdxf; run it with Debian's own python3). The files are small and
committed: run this only to change them.

    tools/make-dxf-fixtures.py [output folder]

The default output folder is the repository's tests/engine/dxf/fixtures.
What each file holds is said where it is written below; the tests
(tests/engine/dxf) count on those numbers.
"""

import os
import random
import sys

import ezdxf

# Fixed header dates and ids, so that a rerun writes the same bytes.
ezdxf.options.write_fixed_meta_data_for_testing = True


def box_faces(msp, lo, hi, attribs):
    """The six sides of an axis-aligned box as 3DFACE quads."""
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    sides = [
        [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)],  # front
        [(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)],  # right
        [(x1, y1, z0), (x0, y1, z0), (x0, y1, z1), (x1, y1, z1)],  # back
        [(x0, y1, z0), (x0, y0, z0), (x0, y0, z1), (x0, y1, z1)],  # left
        [(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)],  # top
        [(x0, y1, z0), (x1, y1, z0), (x1, y0, z0), (x0, y0, z0)],  # bottom
    ]
    for side in sides:
        msp.add_3dface(side, dxfattribs=attribs)


def faces(path):
    """3DFACEs; Shift_JIS names (code page ANSI_932)."""
    doc = ezdxf.new("R2000")
    doc.encoding = "cp932"
    doc.layers.add("壁", color=1)
    doc.layers.add("床", color=3)
    doc.layers.add("隠し", color=4).off()
    msp = doc.modelspace()
    # 壁: a box 10 x 20 x 30, six quads = 12 triangles.
    box_faces(msp, (0, 0, 0), (10, 20, 30), {"layer": "壁"})
    # 床: a triangle (fourth corner repeats the third) and a blue quad: 3 triangles.
    msp.add_3dface([(0, 0, 0), (40, 0, 0), (0, 40, 0), (0, 40, 0)], dxfattribs={"layer": "床"})
    msp.add_3dface([(0, -10, 0), (40, -10, 0), (40, -5, 0), (0, -5, 0)],
                   dxfattribs={"layer": "床", "color": 5})
    # A face without area: no triangle.
    msp.add_3dface([(0, 0, 0), (5, 0, 0), (10, 0, 0)], dxfattribs={"layer": "床"})
    # 隠し (switched off): one triangle inside the box.
    msp.add_3dface([(1, 1, 1), (2, 1, 1), (1, 2, 1)], dxfattribs={"layer": "隠し"})
    # Paper space is not read.
    doc.layout("Layout1").add_3dface([(1000, 1000, 1000), (1001, 1000, 1000), (1000, 1001, 1000)],
                                     dxfattribs={"layer": "床"})
    doc.saveas(path)


def polyface(path):
    """A polyface mesh and closed 3D polylines; Japanese names as \\U+ escapes."""
    doc = ezdxf.new("R12")
    doc.layers.add("屋根", color=2)
    doc.layers.add("窓", color=4)
    msp = doc.modelspace()
    # 屋根: a pyramid 100 x 100 x 80: a square base and four sides = 6 triangles.
    pf = msp.add_polyface(dxfattribs={"layer": "屋根"})
    base = [(0, 0, 0), (100, 0, 0), (100, 100, 0), (0, 100, 0)]
    apex = (50, 50, 80)
    pf.append_face(list(reversed(base)))
    for i in range(4):
        pf.append_face([base[i], base[(i + 1) % 4], apex])
    # 窓: an L-shaped hexagon standing in the plane x = 200: 4 triangles.
    msp.add_polyline3d([(200, 0, 0), (200, 60, 0), (200, 60, 20), (200, 20, 20), (200, 20, 60),
                        (200, 0, 60)], close=True, dxfattribs={"layer": "窓"})
    # Lines, not surfaces: an open 3D polyline and a closed 2D one.
    msp.add_polyline3d([(0, 0, 500), (10, 0, 500), (10, 10, 500)], dxfattribs={"layer": "窓"})
    msp.add_polyline2d([(0, 0), (10, 0), (10, 10)], close=True, dxfattribs={"layer": "窓"})
    doc.saveas(path)


def polymesh(path):
    """Polygon meshes; UTF-8 names (AutoCAD 2010 format)."""
    doc = ezdxf.new("R2010")
    doc.layers.add("地形", color=30)
    doc.layers.add("柱", color=8)
    msp = doc.modelspace()
    # 地形: 4 x 3 vertices, open: 3 x 2 quads = 12 triangles.
    m = msp.add_polymesh((4, 3), dxfattribs={"layer": "地形"})
    for i in range(4):
        for j in range(3):
            m.set_mesh_vertex((i, j), (i * 10, j * 10, i + j))
    # 柱: 3 rings of 4 around a square, closed around: 2 x 4 quads = 16 triangles.
    c = msp.add_polymesh((3, 4), dxfattribs={"layer": "柱"})
    ring = [(90, 90), (110, 90), (110, 110), (90, 110)]
    for i in range(3):
        for j, (x, y) in enumerate(ring):
            c.set_mesh_vertex((i, j), (x, y, i * 50))
    c.close(False, True)
    doc.saveas(path)


def blocks(path):
    """Blocks and inserts: scaled, turned, nested, arrayed, mirrored."""
    doc = ezdxf.new("R12")
    doc.layers.add("A", color=1)
    doc.layers.add("B", color=5)
    doc.layers.add("C", color=3)
    doc.layers.add("D", color=6)
    doc.layers.add("FRAME", color=2)
    # TILE: a 2 x 2 square around its base point (1, 1, 0); layer 0, colour by block.
    tile = doc.blocks.new("TILE", base_point=(1, 1, 0))
    tile.add_3dface([(0, 0, 0), (2, 0, 0), (2, 2, 0), (0, 2, 0)], dxfattribs={"layer": "0", "color": 0})
    # PAIR: two tiles (one twice the size) and a triangle of its own on FRAME.
    pair = doc.blocks.new("PAIR")
    pair.add_blockref("TILE", (10, 0, 0))
    pair.add_blockref("TILE", (20, 0, 0), dxfattribs={"xscale": 2, "yscale": 2, "zscale": 2})
    pair.add_3dface([(0, 0, 0), (5, 0, 0), (0, 5, 5)], dxfattribs={"layer": "FRAME"})
    # LOOP inserts itself: that insert is left out.
    loop = doc.blocks.new("LOOP")
    loop.add_blockref("LOOP", (5, 0, 0))
    msp = doc.modelspace()
    # A: x 3, y 2, turned 90 degrees, red: x 98..102, y -3..3.
    msp.add_blockref("TILE", (100, 0, 0), dxfattribs={"layer": "A", "color": 1, "xscale": 3,
                                                      "yscale": 2, "rotation": 90})
    # B: the nested pair at (0, 100, 0): tiles x 9..11 and 18..22 on B; the triangle on FRAME.
    msp.add_blockref("PAIR", (0, 100, 0), dxfattribs={"layer": "B"})
    # C: 2 columns x 3 rows, 10 and 20 apart, from (0, -100, 0): 6 tiles.
    msp.add_blockref("TILE", (0, -100, 0), dxfattribs={"layer": "C", "column_count": 2, "row_count": 3,
                                                       "column_spacing": 10, "row_spacing": 20})
    # D: seen from below (extrusion -Z): the insertion point (0, 0, 50) lies at z -50.
    msp.add_blockref("TILE", (0, 0, 50), dxfattribs={"layer": "D", "extrusion": (0, 0, -1)})
    msp.add_blockref("LOOP", (0, 0, 0), dxfattribs={"layer": "D"})
    msp.add_blockref("MISSING", (0, 0, 0), dxfattribs={"layer": "D"})
    doc.saveas(path)


def mixed(path):
    """One entity of every kind read, beside kinds that are not surfaces."""
    doc = ezdxf.new("R2010")
    for name, colour in (("面", 1), ("多面", 2), ("網", 3), ("多角", 4), ("線", 5)):
        doc.layers.add(name, color=colour)
    msp = doc.modelspace()
    msp.add_3dface([(0, 0, 0), (10, 0, 0), (0, 10, 0), (0, 10, 0)], dxfattribs={"layer": "面"})
    pf = msp.add_polyface(dxfattribs={"layer": "多面"})
    pf.append_face([(0, 0, 20), (10, 0, 20), (10, 10, 20), (0, 10, 20)])
    m = msp.add_polymesh((2, 2), dxfattribs={"layer": "網"})
    for i in range(2):
        for j in range(2):
            m.set_mesh_vertex((i, j), (i * 10, j * 10, 40))
    msp.add_polyline3d([(0, 0, 60), (10, 0, 60), (0, 10, 60)], close=True, dxfattribs={"layer": "多角"})
    # Not surfaces: none of these is read.
    line = {"layer": "線"}
    msp.add_line((0, 0, 0), (500, 500, 500), dxfattribs=line)
    msp.add_circle((0, 0, 0), 300, dxfattribs=line)
    msp.add_text("文字", dxfattribs=line)
    msp.add_mtext("説明", dxfattribs=line)
    msp.add_lwpolyline([(0, 0), (700, 0), (700, 700)], close=True, dxfattribs=line)
    msp.add_spline([(0, 0, 0), (100, 200, 0), (300, 100, 0), (400, 400, 0)], dxfattribs=line)
    hatch = msp.add_hatch(dxfattribs=line)
    hatch.paths.add_polyline_path([(0, 0), (800, 0), (800, 800)], is_closed=True)
    doc.saveas(path)


def empty(path):
    """A sound file without a single face."""
    doc = ezdxf.new("R12")
    doc.modelspace().add_line((0, 0, 0), (100, 0, 0))
    doc.saveas(path)


def damaged(folder):
    """Broken copies: cut short, and noise."""
    with open(os.path.join(folder, "faces.dxf"), "rb") as f:
        data = f.read()
    with open(os.path.join(folder, "truncated.dxf"), "wb") as f:
        f.write(data[: len(data) // 2])
    noise = random.Random(2004)
    with open(os.path.join(folder, "garbage.dxf"), "wb") as f:
        f.write(bytes(noise.randrange(256) for _ in range(2048)))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "tests", "engine", "dxf",
                                                                "fixtures")
    os.makedirs(folder, exist_ok=True)
    faces(os.path.join(folder, "faces.dxf"))
    polyface(os.path.join(folder, "polyface.dxf"))
    polymesh(os.path.join(folder, "polymesh.dxf"))
    blocks(os.path.join(folder, "blocks.dxf"))
    mixed(os.path.join(folder, "mixed.dxf"))
    empty(os.path.join(folder, "empty.dxf"))
    damaged(folder)


if __name__ == "__main__":
    main()
