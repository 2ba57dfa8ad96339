-- Uses another fragment, which fragments do not do. Argument: reading.
NOT {{twice(e.r01)}} AND {{reading}} <> ""
