SELECT (SELECT hospitalcode FROM opdconfig) AS hospcode,p.cid,p.fname,p.lname,p.sex,
CONCAT(DATE_FORMAT(p.birthdate,"%d/%m/"),DATE_FORMAT(p.birthdate,"%Y")+543) AS birth,
CASE c.village_school_class_id WHEN 1 THEN "อ1" WHEN 2 THEN "อ2" WHEN 3 THEN "อ3" WHEN 4 THEN "ป1" WHEN 5 THEN "ป2" WHEN 6 THEN "ป3" WHEN 7 THEN "ป4" WHEN 8 THEN "ป5" WHEN 9 THEN "ป6" WHEN 10 THEN "ม1" WHEN 11 THEN "ม2" WHEN 12 THEN "ม3" WHEN 13 THEN "ม4" WHEN 14 THEN "ม5" WHEN 15 THEN "ม6" ELSE "ก่อนวัยเรียน" END AS level_edu,
st.school_room_no AS room
FROM village_student st
LEFT OUTER JOIN person p ON st.person_id=p.person_id
LEFT OUTER JOIN village_school s ON st.village_school_id=s.village_school_id
LEFT OUTER JOIN village_school_class c ON st.village_school_class_id=c.village_school_class_id
WHERE st.village_school_id="3" AND c.village_school_class_id="4"
ORDER BY s.school_name,st.village_school_class_id ASC