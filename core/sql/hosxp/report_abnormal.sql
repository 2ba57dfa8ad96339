-- The abnormal-eyesight list (HOSxP): the eye-screen records of one class of one school with a visit
-- between :date_from and :date_to where either eye's uncorrected reading is present and is neither
-- "6/6" nor "20/20"; district and province names for the page header. The records the reports read
-- are fragments/report_records.sql, shared with report_visit.sql; the name keeps the parts that are
-- there, as in the letter's rows. Placeholders: :school, :class, :date_from, :date_to.
-- thaiaddress is keyed by addressid and may hold one province (t1), district (t2) or sub-district
-- (t3) more than once: each name is the one of the place's row with the smallest addressid, so each
-- record is printed once and the name does not depend on the server's choice.
SELECT (SELECT hospitalcode FROM opdconfig) AS hospcode,p.cid,NULLIF(CONCAT_WS(" ",NULLIF(CONCAT(IFNULL(p.pname,""),IFNULL(p.fname,"")),""),NULLIF(p.lname,"")),"") AS fullname,p.age_y,ovst.vstdate,
trim((SELECT t2.name FROM thaiaddress t2 WHERE t2.chwpart=pt.chwpart and t2.amppart=pt.amppart and t2.tmbpart="00" ORDER BY t2.addressid LIMIT 1)) AS ampart,trim((SELECT t1.name FROM thaiaddress t1 WHERE t1.chwpart=pt.chwpart and t1.amppart="00" and t1.tmbpart="00" ORDER BY t1.addressid LIMIT 1)) AS chwpart,
p.birthdate AS birth,ovst.hn,ovst.vn,st.school_room_no AS room,s.school_name,sex.name AS sex,
{{class_label_long(c.village_school_class_id)}} AS level_edu,
{{eye_va_text(eye_screen.r01)}} AS va_r,
{{eye_va_text(eye_screen.rph)}} AS va_rph,
{{eye_va_text(eye_screen.l01)}} AS va_l,
{{eye_va_text(eye_screen.lph)}} AS va_lph
{{report_records(eye_screen.vn)}}
WHERE ((eye_screen.r01 <> "" AND eye_screen.r01 NOT IN ("6/6","20/20")) OR (eye_screen.l01 <> "" AND eye_screen.l01 NOT IN ("6/6","20/20")))
AND st.village_school_id=:school AND c.village_school_class_id=:class AND ovst.vstdate BETWEEN :date_from AND :date_to
ORDER BY s.school_name,st.village_school_class_id ASC,ovst.vn DESC
