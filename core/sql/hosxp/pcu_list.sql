-- Pupils of one class of one school examined at the unit (HOSxP): one row per eye-screen record of
-- a visit between :date_from and :date_to, each eye's reading, uncorrected and through a pinhole, as
-- a VA text (fragments/eye_va_text.sql). Placeholders: :school, :class, :date_from, :date_to.
SELECT (SELECT hospitalcode FROM opdconfig) AS hospcode,p.cid,p.pname,p.fname,p.lname,p.sex,
p.birthdate AS birthday,
CASE c.village_school_class_id WHEN 1 THEN "อ1" WHEN 2 THEN "อ2" WHEN 3 THEN "อ3" WHEN 4 THEN "ป1" WHEN 5 THEN "ป2" WHEN 6 THEN "ป3" WHEN 7 THEN "ป4" WHEN 8 THEN "ป5" WHEN 9 THEN "ป6" WHEN 10 THEN "ม1" WHEN 11 THEN "ม2" WHEN 12 THEN "ม3" WHEN 13 THEN "ม4" WHEN 14 THEN "ม5" WHEN 15 THEN "ม6" ELSE "ก่อนวัยเรียน" END AS level_edu,
ovst.hn,ovst.vn,st.school_room_no AS room,
{{eye_va_text(eye_screen.r01)}} AS va_r,
{{eye_va_text(eye_screen.rph)}} AS va_rph,
{{eye_va_text(eye_screen.l01)}} AS va_l,
{{eye_va_text(eye_screen.lph)}} AS va_lph
FROM village_student st
LEFT OUTER JOIN person p ON st.person_id=p.person_id
LEFT OUTER JOIN village_school s ON st.village_school_id=s.village_school_id
LEFT OUTER JOIN village_school_class c ON st.village_school_class_id=c.village_school_class_id
LEFT OUTER JOIN ovst ON p.patient_hn = ovst.hn
RIGHT JOIN eye_screen ON ovst.vn = eye_screen.vn
WHERE st.village_school_id=:school AND c.village_school_class_id=:class AND ovst.vstdate BETWEEN :date_from AND :date_to
ORDER BY s.school_name,st.village_school_class_id ASC,ovst.vn DESC
