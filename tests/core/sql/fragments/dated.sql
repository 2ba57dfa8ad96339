-- Whether a day falls in the range asked for. Argument: day, a date column.
{{day}} BETWEEN :date_from AND :date_to
