-- One eye's reading on an eye-screen record (HOSxP) as a VA text in 20-foot Snellen notation: the
-- metre readings, then the feet readings, then counting fingers, hand motion, projection and light
-- perception; NULL for a reading none of the arms names. Argument: reading, the column holding the
-- reading (eye_screen.r01, rph, l01, lph), marked {{reading}}.
CASE {{reading}}
    WHEN "6/6" THEN "20/20"
    WHEN "6/9" THEN "20/30"
    WHEN "6/12" THEN "20/40"
    WHEN "6/18" THEN "20/50"
    WHEN "6/24" THEN "20/70"
    WHEN "6/36" THEN "20/100"
    WHEN "6/60" THEN "20/200"
    WHEN "5/60" THEN "15/200"
    WHEN "4/60" THEN "13/200"
    WHEN "3/60" THEN "10/200"
    WHEN "2/60" THEN "5/200"
    WHEN "20/20" THEN "20/20"
    WHEN "20/30" THEN "20/30"
    WHEN "20/40" THEN "20/40"
    WHEN "20/50" THEN "20/50"
    WHEN "20/70" THEN "20/70"
    WHEN "20/100" THEN "20/100"
    WHEN "20/200" THEN "20/200"
    WHEN "15/200" THEN "15/200"
    WHEN "10/200" THEN "10/200"
    WHEN "5/200" THEN "5/200"
    WHEN "FC3" THEN "FC 3"
    WHEN "FC2" THEN "FC 2"
    WHEN "FC1" THEN "FC 1"
    WHEN "HM" THEN "HM"
    WHEN "PJ" THEN "PJ"
    WHEN "PL" THEN "PL"
    WHEN "NO PL" THEN "no PL"
    END
