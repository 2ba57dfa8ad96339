-- The rows of the parent letter (JHCIS): every pupil (kk, unfiltered) joined to one visit of the
-- cataract officer between :date_from and :date_to (va), once per diagnosis row of the visit (the
-- codes are not tested); the title, house number, long class label and each eye's reading as a VA
-- text. The name keeps the parts that are there: a missing (NULL or empty) title, first or last name
-- drops out with the space before it. The pupils' title, house, class and school joins are
-- fragments/student_joins.sql. Placeholders: :visitno (digits only, unquoted), :date_from,
-- :date_to.
SELECT kk.pcucodeperson AS hospcode,kk.idcard AS cid,NULLIF(CONCAT_WS(" ",NULLIF(CONCAT(IFNULL(kk.titlename,""),IFNULL(kk.fname,"")),""),NULLIF(kk.lname,"")),"") AS fullname,kk.birth AS birthdate,kk.sex,
kk.schoolname AS school_name,kk.hno,{{class_label_long(kk.classcode)}} AS level_edu,kk.classroom AS room,
va.eyerightva AS va_r,va.eyerightph AS with_glass_r,va.eyeleftva AS va_l,va.eyeleftph AS with_glass_l,va.visitdate AS vstdate,va.visitno
FROM (SELECT person.pcucodeperson,person.pid,person.idcard,ctitle.titlename,person.fname,person.lname,person.sex,
CONCAT(SUBSTR(person.birth,9,2),"/",SUBSTR(person.birth,6,2),"/",SUBSTR(person.birth,1,4)+543) as birth,
cschoolclass.classname,personstudent.classroom,cschoolclass.classcode,villageschool.schoolname,house.hno
FROM personstudent
LEFT JOIN person ON personstudent.pcucodeperson = person.pcucodeperson and personstudent.pid=person.pid
{{student_joins(personstudent)}}
ORDER BY villageschool.schoolname) kk
INNER JOIN (SELECT visit.pcucode,visit.pid,visit.visitdate,visit.visitno,
{{eye_va_text(vof.eyerightva)}} AS eyerightva,
{{eye_va_text(vof.eyerightph)}} AS eyerightph,
{{eye_va_text(vof.eyeleftva)}} AS eyeleftva,
{{eye_va_text(vof.eyeleftph)}} AS eyeleftph
FROM visit
INNER JOIN visitcataractofficer vof ON visit.visitno = vof.visitno AND visit.pcucode = vof.pcucode
INNER JOIN visitdiag vd ON vd.pcucode = visit.pcucode AND vd.visitno = visit.visitno
WHERE visit.visitno=:visitno AND visit.visitdate BETWEEN :date_from AND :date_to) va
ON kk.pcucodeperson = va.pcucode and kk.pid=va.pid
