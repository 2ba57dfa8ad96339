-- Pupils of one class of one school (JHCIS), for the class teacher's worksheet: birth date as
-- dd/mm/Buddhist-era year, the short class label from the class number
-- (shared/fragments/class_label_short.sql). Placeholders: :village, :school, :class.
SELECT person.pcucodeperson AS hospcode,person.idcard AS cid,person.fname,person.lname,person.sex,
CONCAT(DATE_FORMAT(person.birth,"%d/%m/"),DATE_FORMAT(person.birth,"%Y")+543) AS birthday,
villageschool.schoolname,
{{class_label_short(cschoolclass.classcode)}} AS level_edu,
personstudent.classroom AS room,villageschool.schoolno,villageschool.villcode
FROM personstudent
LEFT JOIN person ON personstudent.pcucodeperson = person.pcucodeperson AND personstudent.pid=person.pid
LEFT JOIN cschoolclass ON personstudent.classeducate=cschoolclass.classcode
LEFT JOIN villageschool ON personstudent.schoolno=villageschool.schoolno AND personstudent.villcode=villageschool.villcode
WHERE villageschool.villcode=:village AND villageschool.schoolno=:school AND cschoolclass.classcode=:class
ORDER BY personstudent.classeducate
