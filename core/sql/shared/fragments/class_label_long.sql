-- The long class label of a class number: kindergarten years 1 to 3, primary years 1 to 6 (4 to 9),
-- secondary years 1 to 6 (10 to 15), pre-school for any other number or none. Argument: class, the
-- column holding the class number, marked {{class}}.
CASE {{class}} WHEN 1 THEN "อนุบาล 1" WHEN 2 THEN "อนุบาล 2" WHEN 3 THEN "อนุบาล 3" WHEN 4 THEN "ประถมศึกษาปีที่ 1" WHEN 5 THEN "ประถมศึกษาปีที่ 2" WHEN 6 THEN "ประถมศึกษาปีที่ 3" WHEN 7 THEN "ประถมศึกษาปีที่ 4" WHEN 8 THEN "ประถมศึกษาปีที่ 5" WHEN 9 THEN "ประถมศึกษาปีที่ 6" WHEN 10 THEN "มัธยมศึกษาปีที่ 1" WHEN 11 THEN "มัธยมศึกษาปีที่ 2" WHEN 12 THEN "มัธยมศึกษาปีที่ 3" WHEN 13 THEN "มัธยมศึกษาปีที่ 4" WHEN 14 THEN "มัธยมศึกษาปีที่ 5" WHEN 15 THEN "มัธยมศึกษาปีที่ 6" ELSE "ก่อนวัยเรียน" END
