-- Whether a reading is there. Argument: reading, the column holding it.
{{reading}} <> ""
