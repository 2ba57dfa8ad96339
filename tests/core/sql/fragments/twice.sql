-- A reading, or NULL for a blank one. Argument: reading, the column holding it.

CASE WHEN {{reading}}="" THEN NULL
    ELSE {{reading}} END
