-- The short class label of a class number: kindergarten years อ1 to อ3, primary years ป1 to ป6 (4 to
-- 9), secondary years ม1 to ม6 (10 to 15), pre-school for any other number or none. Argument: class,
-- the column holding the class number, marked {{class}}.
CASE {{class}} WHEN 1 THEN "อ1" WHEN 2 THEN "อ2" WHEN 3 THEN "อ3" WHEN 4 THEN "ป1" WHEN 5 THEN "ป2" WHEN 6 THEN "ป3" WHEN 7 THEN "ป4" WHEN 8 THEN "ป5" WHEN 9 THEN "ป6" WHEN 10 THEN "ม1" WHEN 11 THEN "ม2" WHEN 12 THEN "ม3" WHEN 13 THEN "ม4" WHEN 14 THEN "ม5" WHEN 15 THEN "ม6" ELSE "ก่อนวัยเรียน" END
