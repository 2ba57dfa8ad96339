-- Pupils of one class of one school examined at the unit (JHCIS): the pupils (kk) joined to the
-- cataract officer's visits between :date_from and :date_to coded with an eye diagnosis (va), one
-- row per visit and matching code; birth date as dd/mm/Buddhist-era year, each eye's reading as a
-- VA text (fragments/eye_va_text.sql); the pupils' title, house, class and school joins are
-- fragments/student_joins.sql. No outer order. Placeholders: :village, :school, :class,
-- :date_from, :date_to.
SELECT kk.pcucodeperson AS hospcode,kk.idcard AS cid,kk.fname,kk.lname,kk.birth AS birthday,kk.sex,
{{class_label_short(kk.classcode)}} AS level_edu,
kk.classroom AS room,va.eyerightva AS va_r,va.eyerightph AS with_glass_r,va.eyeleftva AS va_l,va.eyeleftph AS with_glass_l,va.visitno
FROM (SELECT person.pcucodeperson,person.pid,person.idcard,person.fname,person.lname,person.sex,
CONCAT(SUBSTR(person.birth,9,2),"/",SUBSTR(person.birth,6,2),"/",SUBSTR(person.birth,1,4)+543) as birth,
cschoolclass.classname,personstudent.classroom,cschoolclass.classcode,villageschool.schoolname
FROM personstudent
LEFT JOIN person ON personstudent.pcucodeperson = person.pcucodeperson and personstudent.pid=person.pid
{{student_joins(personstudent)}}
WHERE villageschool.schoolno=:school AND cschoolclass.classcode=:class AND villageschool.villcode=:village
ORDER BY villageschool.schoolname) kk
INNER JOIN (SELECT visit.pcucode,visit.pid,visit.visitdate,visit.visitno,
{{eye_va_text(vof.eyerightva)}} AS eyerightva,
{{eye_va_text(vof.eyerightph)}} AS eyerightph,
{{eye_va_text(vof.eyeleftva)}} AS eyeleftva,
{{eye_va_text(vof.eyeleftph)}} AS eyeleftph
FROM visit
INNER JOIN visitcataractofficer vof ON visit.visitno = vof.visitno AND visit.pcucode = vof.pcucode
INNER JOIN visitdiag vd ON vd.pcucode = visit.pcucode AND vd.visitno = visit.visitno
WHERE vd.diagcode IN ("Z01.0","H50.0","H50.1","H50.2","H50.4","H50.5","H50.6","H50.8","H50.9","H53.0","H53.1","H53.2","H53.3","Q10.0","Q10.3","Q10.5","Q13.3","Q15.9") AND visit.visitdate BETWEEN :date_from AND :date_to) va
ON kk.pcucodeperson = va.pcucode and kk.pid=va.pid
