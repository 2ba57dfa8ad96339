-- The examination file's rows (HOSxP): the pupils and visits of pcu_list.sql with the address of
-- the pupil's house and each eye's reading as the programme's VA code (fragments/eye_va_code.sql).
-- The readings themselves follow as <code>_reading, for the data check (no file writes them).
-- Placeholders: :school, :class, :date_from, :date_to.
SELECT (SELECT hospitalcode FROM opdconfig) AS hospcode,p.cid,p.pname,p.fname,p.lname,p.sex,
p.birthdate AS birthday,ovst.vstdate AS screen_date,"F" AS unit,
vill.address_id AS aid,h.address,vill.village_moo AS moo,
{{class_label_short(c.village_school_class_id)}} AS level_edu,
ovst.hn,ovst.vn,st.school_room_no AS room,
{{eye_va_code(eye_screen.r01)}} AS va_r,
{{eye_va_code(eye_screen.rph)}} AS ph_r,
{{eye_va_code(eye_screen.l01)}} AS va_l,
{{eye_va_code(eye_screen.lph)}} AS ph_l,
eye_screen.r01 AS va_r_reading,eye_screen.rph AS ph_r_reading,eye_screen.l01 AS va_l_reading,eye_screen.lph AS ph_l_reading
FROM village_student st
LEFT OUTER JOIN person p ON st.person_id=p.person_id
LEFT OUTER JOIN village_school s ON st.village_school_id=s.village_school_id
LEFT OUTER JOIN village_school_class c ON st.village_school_class_id=c.village_school_class_id
LEFT OUTER JOIN ovst ON p.patient_hn = ovst.hn
LEFT OUTER JOIN house h ON h.house_id=p.house_id
LEFT OUTER JOIN village vill ON vill.village_id=h.village_id
RIGHT JOIN eye_screen ON ovst.vn = eye_screen.vn
WHERE st.village_school_id=:school AND c.village_school_class_id=:class AND ovst.vstdate BETWEEN :date_from AND :date_to
ORDER BY s.school_name,st.village_school_class_id ASC,ovst.vn DESC
