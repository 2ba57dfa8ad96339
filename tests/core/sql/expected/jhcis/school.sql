SELECT person.pcucodeperson AS hospcode,person.idcard AS cid,person.fname,person.lname,person.sex,
CONCAT(DATE_FORMAT(person.birth,"%d/%m/"),DATE_FORMAT(person.birth,"%Y")+543) AS birthday,
villageschool.schoolname,
CASE cschoolclass.classcode WHEN 1 THEN "อ1" WHEN 2 THEN "อ2" WHEN 3 THEN "อ3" WHEN 4 THEN "ป1" WHEN 5 THEN "ป2" WHEN 6 THEN "ป3" WHEN 7 THEN "ป4" WHEN 8 THEN "ป5" WHEN 9 THEN "ป6" WHEN 10 THEN "ม1" WHEN 11 THEN "ม2" WHEN 12 THEN "ม3" WHEN 13 THEN "ม4" WHEN 14 THEN "ม5" WHEN 15 THEN "ม6" ELSE "ก่อนวัยเรียน" END AS level_edu,
personstudent.classroom AS room,villageschool.schoolno,villageschool.villcode
FROM personstudent
LEFT JOIN person ON personstudent.pcucodeperson = person.pcucodeperson AND personstudent.pid=person.pid
LEFT JOIN cschoolclass ON personstudent.classeducate=cschoolclass.classcode
LEFT JOIN villageschool ON personstudent.schoolno=villageschool.schoolno AND personstudent.villcode=villageschool.villcode
WHERE villageschool.villcode="33010101" AND villageschool.schoolno="3" AND cschoolclass.classcode="4"
ORDER BY personstudent.classeducate