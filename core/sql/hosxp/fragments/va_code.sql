-- The programme's VA code of one eye's Snellen reading on an eye-screen record (HOSxP): the reading
-- compared as a whole text, NULL for any other reading. Argument: reading, the column holding the
-- eye's reading (e.r01 right, e.l01 left), marked {{reading}}; a query writes {{va_code(e.r01)}}.
CASE
    WHEN {{reading}}="6/6" OR {{reading}}="20/20" THEN 14
    WHEN {{reading}}="6/9" OR {{reading}}="20/30" THEN 6
    WHEN {{reading}}="6/12" OR {{reading}}="20/40" THEN 5
    WHEN {{reading}}="6/18" OR {{reading}}="20/50" THEN 4
    WHEN {{reading}}="6/24" OR {{reading}}="20/70" THEN 3
    WHEN {{reading}}="6/36" OR {{reading}}="20/100" THEN 2
    WHEN {{reading}}="6/60" OR {{reading}}="20/200" THEN 1
    WHEN {{reading}}="5/60" OR {{reading}}="15/200" THEN 17
    WHEN {{reading}}="4/60" THEN 18
    WHEN {{reading}}="3/60" OR {{reading}}="10/200" THEN 15
    WHEN {{reading}}="2/60" OR {{reading}}="5/200" THEN 16
    WHEN {{reading}}="FC3" THEN 7
    WHEN {{reading}}="FC2" THEN 8
    WHEN {{reading}}="FC1" THEN 9
    WHEN {{reading}}="HM" THEN 10
    WHEN {{reading}}="PJ" THEN 11
    WHEN {{reading}}="PL" THEN 12
    WHEN {{reading}}="NO PL" THEN 13
    ELSE NULL END
