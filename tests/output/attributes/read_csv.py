#!/usr/bin/env python3
# Reads a CSV file as a spreadsheet program would (RFC 4180, UTF-8 with a
# byte-order mark) and prints its rows as JSON, for the parts-list tests: an
# independent reader of what the program writes.
import csv
import io
import json
import sys

with open(sys.argv[1], encoding="utf-8", newline="") as f:
    text = f.read()
if not text.startswith("\ufeff"):
    sys.exit("no byte-order mark")
rows = list(csv.reader(io.StringIO(text[1:], newline=""), strict=True))
json.dump(rows, sys.stdout, ensure_ascii=False)
