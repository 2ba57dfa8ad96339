-- The abnormal-eyesight list (JHCIS): the pupils of one class of one school of a village (kk) joined
-- to the cataract officer's visits between :date_from and :date_to where either eye's uncorrected
-- reading is present and is none of "6/6M", "20/20F", "6/6" and "20/20" (va), once per diagnosis row
-- of the visit (the codes are not tested); the columns of the referral form and the province. The
-- pupils' title, house, class and school joins are fragments/student_joins.sql.
-- Placeholders: :village, :school, :class, :date_from, :date_to.
SELECT kk.pcucodeperson AS hospcode,kk.idcard AS cid,NULLIF(CONCAT_WS(" ",NULLIF(CONCAT(IFNULL(kk.titlename,""),IFNULL(kk.fname,"")),""),NULLIF(kk.lname,"")),"") AS fullname,kk.birth AS birthdate,
TIMESTAMPDIFF(YEAR,kk.daybirth,CURDATE()) AS age_y,if(sex=1,"ชาย","หญิง") AS sex,kk.schoolname AS school_name,
NULLIF(CONCAT_WS(" ",CONCAT("บ้านเลขที่  ",NULLIF(kk.hno,"")),CONCAT("หมู่ที่ ",NULLIF(kk.mu,"")),CONCAT("อำเภอ",NULLIF(kk.distname,"")),CONCAT("จังหวัด",NULLIF(kk.provname,"")),NULLIF(kk.postcode,"")),"") AS fulladdressname,
kk.distname AS ampart,kk.provname AS chwpart,kk.schoolname AS school_name,kk.hno,{{class_label_long(kk.classcode)}} AS level_edu,kk.classroom AS room,
va.eyerightva AS va_r,va.eyerightph AS with_glass_r,va.eyeleftva AS va_l,va.eyeleftph AS with_glass_l,va.visitdate AS vstdate,va.visitno
FROM (SELECT person.pcucodeperson,person.pid,person.idcard,ctitle.titlename,person.fname,person.lname,person.sex,
CONCAT(SUBSTR(person.birth,9,2),"/",SUBSTR(person.birth,6,2),"/",SUBSTR(person.birth,1,4)+543) as birth,
person.birth as daybirth,psadd.mu,psadd.postcode,cprovince.provname,cdistrict.distname,
cschoolclass.classname,personstudent.classroom,cschoolclass.classcode,villageschool.schoolname,house.hno
FROM personstudent
LEFT JOIN person ON personstudent.pcucodeperson = person.pcucodeperson and personstudent.pid=person.pid
LEFT JOIN personaddresscontact psadd ON psadd.pid=person.pid
{{student_joins(personstudent)}}
LEFT JOIN cprovince ON psadd.provcode = cprovince.provcode
LEFT JOIN cdistrict ON cprovince.provcode = cdistrict.provcode AND psadd.distcode = cdistrict.distcode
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
WHERE ((vof.eyerightva <> "" AND vof.eyerightva NOT IN ("6/6M","20/20F","6/6","20/20")) OR (vof.eyeleftva <> "" AND vof.eyeleftva NOT IN ("6/6M","20/20F","6/6","20/20"))) AND visit.visitdate BETWEEN :date_from AND :date_to) va
ON kk.pcucodeperson = va.pcucode and kk.pid=va.pid
