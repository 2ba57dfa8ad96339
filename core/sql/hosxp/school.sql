-- Pupils of one class of one school (HOSxP), for the class teacher's worksheet: birth date as
-- dd/mm/Buddhist-era year, the short class label from the class number
-- (shared/fragments/class_label_short.sql). Placeholders: :school, :class.
SELECT (SELECT hospitalcode FROM opdconfig) AS hospcode,p.cid,p.fname,p.lname,p.sex,
CONCAT(DATE_FORMAT(p.birthdate,"%d/%m/"),DATE_FORMAT(p.birthdate,"%Y")+543) AS birth,
{{class_label_short(c.village_school_class_id)}} AS level_edu,
st.school_room_no AS room
FROM village_student st
LEFT OUTER JOIN person p ON st.person_id=p.person_id
LEFT OUTER JOIN village_school s ON st.village_school_id=s.village_school_id
LEFT OUTER JOIN village_school_class c ON st.village_school_class_id=c.village_school_class_id
WHERE st.village_school_id=:school AND c.village_school_class_id=:class
ORDER BY s.school_name,st.village_school_class_id ASC
