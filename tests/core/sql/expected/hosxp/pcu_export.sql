SELECT (SELECT hospitalcode FROM opdconfig) AS hospcode,p.cid,p.pname,p.fname,p.lname,p.sex,
p.birthdate AS birthday,ovst.vstdate AS screen_date,"F" AS unit,
vill.address_id AS aid,h.address,vill.village_moo AS moo,
CASE c.village_school_class_id WHEN 1 THEN "อ1" WHEN 2 THEN "อ2" WHEN 3 THEN "อ3" WHEN 4 THEN "ป1" WHEN 5 THEN "ป2" WHEN 6 THEN "ป3" WHEN 7 THEN "ป4" WHEN 8 THEN "ป5" WHEN 9 THEN "ป6" WHEN 10 THEN "ม1" WHEN 11 THEN "ม2" WHEN 12 THEN "ม3" WHEN 13 THEN "ม4" WHEN 14 THEN "ม5" WHEN 15 THEN "ม6" ELSE "ก่อนวัยเรียน" END AS level_edu,
ovst.hn,ovst.vn,st.school_room_no AS room,
CASE eye_screen.r01
    WHEN "6/6" THEN 14
    WHEN "6/9" THEN 6
    WHEN "6/12" THEN 5
    WHEN "6/18" THEN 4
    WHEN "6/24" THEN 3
    WHEN "6/36" THEN 2
    WHEN "6/60" THEN 1
    WHEN "5/60" THEN 17
    WHEN "4/60" THEN 18
    WHEN "3/60" THEN 15
    WHEN "2/60" THEN 16
    WHEN "20/20" THEN 14
    WHEN "20/30" THEN 6
    WHEN "20/40" THEN 5
    WHEN "20/50" THEN 4
    WHEN "20/70" THEN 3
    WHEN "20/100" THEN 2
    WHEN "20/200" THEN 1
    WHEN "15/200" THEN 17
    WHEN "10/200" THEN 15
    WHEN "5/200" THEN 16
    WHEN "FC3" THEN 7
    WHEN "FC2" THEN 8
    WHEN "FC1" THEN 9
    WHEN "HM" THEN 10
    WHEN "PJ" THEN 11
    WHEN "PL" THEN 12
    WHEN "NO PL" THEN 13
    END AS va_r,
CASE eye_screen.rph
    WHEN "6/6" THEN 14
    WHEN "6/9" THEN 6
    WHEN "6/12" THEN 5
    WHEN "6/18" THEN 4
    WHEN "6/24" THEN 3
    WHEN "6/36" THEN 2
    WHEN "6/60" THEN 1
    WHEN "5/60" THEN 17
    WHEN "4/60" THEN 18
    WHEN "3/60" THEN 15
    WHEN "2/60" THEN 16
    WHEN "20/20" THEN 14
    WHEN "20/30" THEN 6
    WHEN "20/40" THEN 5
    WHEN "20/50" THEN 4
    WHEN "20/70" THEN 3
    WHEN "20/100" THEN 2
    WHEN "20/200" THEN 1
    WHEN "15/200" THEN 17
    WHEN "10/200" THEN 15
    WHEN "5/200" THEN 16
    WHEN "FC3" THEN 7
    WHEN "FC2" THEN 8
    WHEN "FC1" THEN 9
    WHEN "HM" THEN 10
    WHEN "PJ" THEN 11
    WHEN "PL" THEN 12
    WHEN "NO PL" THEN 13
    END AS ph_r,
CASE eye_screen.l01
    WHEN "6/6" THEN 14
    WHEN "6/9" THEN 6
    WHEN "6/12" THEN 5
    WHEN "6/18" THEN 4
    WHEN "6/24" THEN 3
    WHEN "6/36" THEN 2
    WHEN "6/60" THEN 1
    WHEN "5/60" THEN 17
    WHEN "4/60" THEN 18
    WHEN "3/60" THEN 15
    WHEN "2/60" THEN 16
    WHEN "20/20" THEN 14
    WHEN "20/30" THEN 6
    WHEN "20/40" THEN 5
    WHEN "20/50" THEN 4
    WHEN "20/70" THEN 3
    WHEN "20/100" THEN 2
    WHEN "20/200" THEN 1
    WHEN "15/200" THEN 17
    WHEN "10/200" THEN 15
    WHEN "5/200" THEN 16
    WHEN "FC3" THEN 7
    WHEN "FC2" THEN 8
    WHEN "FC1" THEN 9
    WHEN "HM" THEN 10
    WHEN "PJ" THEN 11
    WHEN "PL" THEN 12
    WHEN "NO PL" THEN 13
    END AS va_l,
CASE eye_screen.lph
    WHEN "6/6" THEN 14
    WHEN "6/9" THEN 6
    WHEN "6/12" THEN 5
    WHEN "6/18" THEN 4
    WHEN "6/24" THEN 3
    WHEN "6/36" THEN 2
    WHEN "6/60" THEN 1
    WHEN "5/60" THEN 17
    WHEN "4/60" THEN 18
    WHEN "3/60" THEN 15
    WHEN "2/60" THEN 16
    WHEN "20/20" THEN 14
    WHEN "20/30" THEN 6
    WHEN "20/40" THEN 5
    WHEN "20/50" THEN 4
    WHEN "20/70" THEN 3
    WHEN "20/100" THEN 2
    WHEN "20/200" THEN 1
    WHEN "15/200" THEN 17
    WHEN "10/200" THEN 15
    WHEN "5/200" THEN 16
    WHEN "FC3" THEN 7
    WHEN "FC2" THEN 8
    WHEN "FC1" THEN 9
    WHEN "HM" THEN 10
    WHEN "PJ" THEN 11
    WHEN "PL" THEN 12
    WHEN "NO PL" THEN 13
    END AS ph_l,
eye_screen.r01 AS va_r_reading,eye_screen.rph AS ph_r_reading,eye_screen.l01 AS va_l_reading,eye_screen.lph AS ph_l_reading
FROM village_student st
LEFT OUTER JOIN person p ON st.person_id=p.person_id
LEFT OUTER JOIN village_school s ON st.village_school_id=s.village_school_id
LEFT OUTER JOIN village_school_class c ON st.village_school_class_id=c.village_school_class_id
LEFT OUTER JOIN ovst ON p.patient_hn = ovst.hn
LEFT OUTER JOIN house h ON h.house_id=p.house_id
LEFT OUTER JOIN village vill ON vill.village_id=h.village_id
RIGHT JOIN eye_screen ON ovst.vn = eye_screen.vn
WHERE st.village_school_id="3" AND c.village_school_class_id="4" AND ovst.vstdate BETWEEN "2015-10-01" AND "2016-09-30"
ORDER BY s.school_name,st.village_school_class_id ASC,ovst.vn DESC