#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints a JSON description of a help form (.xlsx) as openpyxl reads it. Usage: describe_form.py FILE

title: the document's title property; sheets: the sheet names; rows: the first sheet's first
rows (cell values as text, empty as ""); print_title_rows, orientation, paper_size: the first
sheet's page setup; validations: each data validation of the first sheet with its type,
formula and cell ranges; legend: the second sheet's first column."""
import json
import sys

import openpyxl


def main():
    book = openpyxl.load_workbook(sys.argv[1])
    sheet = book.worksheets[0]
    rows = []
    for row in sheet.iter_rows(min_row=1, max_row=min(sheet.max_row, 60), values_only=True):
        rows.append(["" if value is None else str(value) for value in row])
    validations = [{"type": v.type, "formula": v.formula1 or "", "ranges": str(v.sqref)}
                   for v in sheet.data_validations.dataValidation]
    legend = [str(row[0]) for row in book.worksheets[1].iter_rows(values_only=True) if row and row[0] is not None] \
        if len(book.worksheets) > 1 else []
    print(json.dumps({
        "title": book.properties.title or "",
        "sheets": book.sheetnames,
        "rows": rows,
        "print_title_rows": sheet.print_title_rows or "",
        "orientation": sheet.page_setup.orientation or "",
        "paper_size": int(sheet.page_setup.paperSize or 0),
        "validations": validations,
        "legend": legend,
    }, ensure_ascii=False))


if __name__ == "__main__":
    main()
