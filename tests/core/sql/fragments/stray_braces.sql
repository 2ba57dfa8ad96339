-- A closing pair without an opening one. Argument: reading.
{{reading}} <> ""}}
