-- One eye's reading on an eye-screen record (HOSxP) as the programme's VA code (1 to 18), arm for
-- arm the readings of eye_va_text; NULL for a reading none of the arms names. Argument: reading,
-- the column holding the reading, marked {{reading}}.
CASE {{reading}}
    WHEN "6/6" THEN 14
    WHEN "6/9" THEN 6
    WHEN "6/12" THEN 5
    WHEN "6/18" THEN 4
    WHEN "6/24" THEN 3
    WHEN "6/36" THEN 2
    WHEN "6/60" THEN 1
    WHEN "5/60" THEN 17
    WHEN "4/60" THEN 18
    WHEN "3/60" THEN 15
    WHEN "2/60" THEN 16
    WHEN "20/20" THEN 14
    WHEN "20/30" THEN 6
    WHEN "20/40" THEN 5
    WHEN "20/50" THEN 4
    WHEN "20/70" THEN 3
    WHEN "20/100" THEN 2
    WHEN "20/200" THEN 1
    WHEN "15/200" THEN 17
    WHEN "10/200" THEN 15
    WHEN "5/200" THEN 16
    WHEN "FC3" THEN 7
    WHEN "FC2" THEN 8
    WHEN "FC1" THEN 9
    WHEN "HM" THEN 10
    WHEN "PJ" THEN 11
    WHEN "PL" THEN 12
    WHEN "NO PL" THEN 13
    END
