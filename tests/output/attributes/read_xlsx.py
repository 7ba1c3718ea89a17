#!/usr/bin/env python3
# Reads a workbook as a spreadsheet program would (openpyxl, an .xlsx reader
# the program has no part in) and prints its sheets' cells as JSON:
# {"Sheet1": {"B10": "椅子", "E10": 2, ...}, ...}, empty cells left out.
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
out = {}
for sheet in book.worksheets:
    cells = {}
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                cells[cell.coordinate] = cell.value
    out[sheet.title] = cells
json.dump(out, sys.stdout, ensure_ascii=False)
