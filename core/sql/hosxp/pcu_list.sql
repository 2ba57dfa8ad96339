-- Pupils of one class of one school examined at the unit (HOSxP): one row per eye-screen record of
-- a visit between :date_from and :date_to, each eye's reading, uncorrected and through a pinhole, as
-- a VA text (fragments/eye_va_text.sql). Placeholders: :school, :class, :date_from, :date_to.
SELECT (SELECT hospitalcode FROM opdconfig) AS hospcode,p.cid,p.pname,p.fname,p.lname,p.sex,
p.birthdate AS birthday,
{{class_label_short(c.village_school_class_id)}} AS level_edu,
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
