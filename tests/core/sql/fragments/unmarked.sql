-- Leaves its argument out. Argument: reading.
e.r01 <> ""
