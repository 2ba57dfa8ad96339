-- The examination file's rows (JHCIS): the pupils and visits of pcu_list.sql with the stored birth
-- date, the title, the house and village, and each eye's reading as the programme's VA code, as
-- text (fragments/eye_va_code.sql), then the readings themselves as <code>_reading, for the data
-- check (no file writes them). No outer order. Placeholders: :village, :school, :class,
-- :date_from, :date_to.
SELECT kk.pcucodeperson AS hospcode,kk.idcard AS cid,kk.fname,kk.lname,kk.titlename AS pname,kk.birthday,
(YEAR(CURDATE()) - YEAR(kk.daybirth)) AS age_y,kk.sex,kk.address,kk.moo,kk.aid,va.visitdate AS screen_date,"F" AS unit,
{{class_label_short(kk.classcode)}} AS level_edu,
kk.classroom AS room,va.eyerightva AS va_r,va.eyerightph AS ph_r,va.eyeleftva AS va_l,va.eyeleftph AS ph_l,
va.rightva_reading AS va_r_reading,va.rightph_reading AS ph_r_reading,va.leftva_reading AS va_l_reading,
va.leftph_reading AS ph_l_reading
FROM (SELECT person.pcucodeperson,person.pid,person.idcard,ctitle.titlename,person.fname,person.lname,person.sex,
person.birth as daybirth,person.birth as birthday,
cschoolclass.classname,personstudent.classroom,cschoolclass.classcode,villageschool.schoolname,
house.hno address,village.villno moo,left(house.villcode,6)aid
FROM personstudent
LEFT JOIN person ON personstudent.pcucodeperson = person.pcucodeperson and personstudent.pid=person.pid
LEFT JOIN ctitle ON person.prename=ctitle.titlecode
LEFT JOIN house ON person.pcucodeperson=house.pcucodeperson and person.hcode=house.hcode
LEFT JOIN cschoolclass ON personstudent.classeducate=cschoolclass.classcode
LEFT JOIN village ON house.villcode = village.villcode AND house.pcucode = village.pcucode
LEFT JOIN villageschool ON personstudent.schoolno=villageschool.schoolno and personstudent.villcode=villageschool.villcode
WHERE villageschool.schoolno=:school AND cschoolclass.classcode=:class AND villageschool.villcode=:village
ORDER BY villageschool.schoolname) kk
INNER JOIN (SELECT visit.pcucode,visit.pid,visit.visitdate,
{{eye_va_code(vof.eyerightva)}} AS eyerightva,
{{eye_va_code(vof.eyerightph)}} AS eyerightph,
{{eye_va_code(vof.eyeleftva)}} AS eyeleftva,
{{eye_va_code(vof.eyeleftph)}} AS eyeleftph,
vof.eyerightva AS rightva_reading,vof.eyerightph AS rightph_reading,vof.eyeleftva AS leftva_reading,
vof.eyeleftph AS leftph_reading
FROM visit
INNER JOIN visitcataractofficer vof ON visit.visitno = vof.visitno AND visit.pcucode = vof.pcucode
INNER JOIN visitdiag vd ON vd.pcucode = visit.pcucode AND vd.visitno = visit.visitno
WHERE vd.diagcode IN ("Z01.0","H50.0","H50.1","H50.2","H50.4","H50.5","H50.6","H50.8","H50.9","H53.0","H53.1","H53.2","H53.3","Q10.0","Q10.3","Q10.5","Q13.3","Q15.9") AND visit.visitdate BETWEEN :date_from AND :date_to) va
ON kk.pcucodeperson = va.pcucode and kk.pid=va.pid
