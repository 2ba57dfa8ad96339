-- Compares two columns, where a fragment takes one. Arguments: left, right.
{{left}} = {{right}}
