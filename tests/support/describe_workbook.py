#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints a JSON description of a workbook as a real reader sees it: xlrd for .xls, openpyxl
for .xlsx. Usage: describe_workbook.py FILE [--edges N] [--records]

Every sheet: its name, its row count and its rows, each cell as {"t": type, "v": value} with
type empty, text, number or date (dates and times as ISO text, with "f", the number format).
--edges N keeps only the first and last N rows of each sheet (each row then carries "r", its
index). --records (.xls only) adds the layout of the workbook stream: the largest record, the
record types present, and the shared strings that go on in a CONTINUE record with the option
byte of each part."""
import datetime
import json
import struct
import sys


def iso(value):
    return value.isoformat() if value is not None else None


def describe_xls(path):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True, logfile=sys.stderr)
    sheets = []
    for sheet in book.sheets():
        rows = []
        for r in range(sheet.nrows):
            row = []
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    row.append({"t": "empty"})
                elif cell.ctype == xlrd.XL_CELL_TEXT:
                    row.append({"t": "text", "v": cell.value})
                else:
                    fmt = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
                    if cell.ctype == xlrd.XL_CELL_DATE:
                        value = xlrd.xldate_as_datetime(cell.value, book.datemode)
                        if cell.value < 1:
                            value = value.time()
                        row.append({"t": "date", "v": iso(value), "f": fmt, "n": cell.value})
                    elif cell.ctype == xlrd.XL_CELL_NUMBER:
                        row.append({"t": "number", "v": cell.value, "f": fmt})
                    else:
                        row.append({"t": "other", "v": str(cell.value)})
            rows.append(row)
        sheets.append({"name": sheet.name, "nrows": sheet.nrows, "rows": rows})
    return sheets


def describe_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path, read_only=True)
    sheets = []
    for sheet in book.worksheets:
        rows = []
        for cells in sheet.iter_rows():
            row = []
            for cell in cells:
                value = cell.value
                if value is None:
                    row.append({"t": "empty"})
                elif isinstance(value, str):
                    row.append({"t": "text", "v": value})
                elif isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
                    row.append({"t": "date", "v": iso(value), "f": cell.number_format})
                elif isinstance(value, (int, float)):
                    row.append({"t": "number", "v": float(value), "f": cell.number_format})
                else:
                    row.append({"t": "other", "v": str(value)})
            rows.append(row)
        sheets.append({"name": sheet.title, "nrows": len(rows), "rows": rows})
    return sheets


def workbook_records(path):
    """Walks the records of the Workbook stream and the shared-string table."""
    import xlrd.compdoc
    with open(path, "rb") as f:
        data = f.read()
    stream = xlrd.compdoc.CompDoc(data, logfile=sys.stderr).get_named_stream("Workbook")
    pos, largest, types, sst = 0, 0, set(), []
    while pos + 4 <= len(stream):
        rtype, size = struct.unpack_from("<HH", stream, pos)
        if rtype == 0 and size == 0:
            break  # padding after the last record
        largest = max(largest, size)
        types.add(rtype)
        if rtype == 0x00FC or (rtype == 0x003C and sst):
            sst.append(stream[pos + 4:pos + 4 + size])
        elif sst and rtype != 0x003C:
            sst.append(None)
        pos += 4 + size
    # the table's records: SST and its CONTINUEs, up to the first other record
    parts = sst[:sst.index(None)] if None in sst else sst
    splits = []
    if parts:
        index, offset = 0, 8
        unique = struct.unpack_from("<I", parts[0], 4)[0]
        for _ in range(unique):
            if offset >= len(parts[index]):
                index, offset = index + 1, 0
            part = parts[index]
            count, options = struct.unpack_from("<HB", part, offset)
            offset += 3
            width = 2 if options & 1 else 1
            left = count
            while left > 0:
                if offset >= len(part):
                    index += 1
                    part = parts[index]
                    splits.append({"options": options, "continued": part[0]})
                    width = 2 if part[0] & 1 else 1
                    offset = 1
                take = min(left, (len(part) - offset) // width)
                if take == 0:
                    raise SystemExit("a character is split between two records")
                offset += take * width
                left -= take
    return {"largest": largest, "types": sorted(types), "sstRecords": len(parts), "splits": splits,
            "streamSize": len(stream)}


def main():
    args = sys.argv[1:]
    path = args[0]
    edges = int(args[args.index("--edges") + 1]) if "--edges" in args else None
    sheets = describe_xlsx(path) if path.lower().endswith(".xlsx") else describe_xls(path)
    if edges is not None:
        for sheet in sheets:
            rows = sheet["rows"]
            keep = sorted(set(range(min(edges, len(rows)))) | set(range(max(0, len(rows) - edges), len(rows))))
            sheet["rows"] = [dict(r=i, cells=rows[i]) for i in keep]
    result = {"sheets": sheets}
    if "--records" in args:
        result["records"] = workbook_records(path)
    json.dump(result, sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main()
