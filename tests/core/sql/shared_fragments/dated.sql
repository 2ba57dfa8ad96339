-- A second fragment of a name the first folder has too. Argument: day.
{{day}} >= :date_from
