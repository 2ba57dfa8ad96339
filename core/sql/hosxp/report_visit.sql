-- The rows of the parent letter and the referral form (HOSxP): every eye-screen record of one
-- visit, with the pupil's name, age, sex and address texts, the school, the long class label and
-- each eye's reading as a VA text, from the records the reports read (fragments/report_records.sql,
-- shared with report_abnormal.sql). The name and the address keep the parts that are there: a part
-- that is NULL or empty drops out with its label and the space before it (NULL when none is there).
-- Placeholder: :vn, the visit number, as text (an exact match on the visit's key).
-- thaiaddress is keyed by addressid and may hold one province (t1), district (t2) or sub-district
-- (t3) more than once: each name is the one of the place's row with the smallest addressid, so each
-- record is printed once and the name does not depend on the server's choice.
SELECT (SELECT hospitalcode FROM opdconfig) AS hospcode,p.cid,NULLIF(CONCAT_WS(" ",NULLIF(CONCAT(IFNULL(p.pname,""),IFNULL(p.fname,"")),""),NULLIF(p.lname,"")),"") AS fullname,p.age_y,ovst.vstdate,
NULLIF(CONCAT_WS(" ",CONCAT("บ้านเลขที่ ",NULLIF(trim(pt.addrpart),"")),CONCAT("หมู่ที่ ",NULLIF(trim(pt.moopart),"")),CONCAT("ตำบล",NULLIF(trim((SELECT t3.name FROM thaiaddress t3 WHERE t3.chwpart=pt.chwpart and t3.amppart=pt.amppart and t3.tmbpart=pt.tmbpart ORDER BY t3.addressid LIMIT 1)),"")),CONCAT("อำเภอ",NULLIF(trim((SELECT t2.name FROM thaiaddress t2 WHERE t2.chwpart=pt.chwpart and t2.amppart=pt.amppart and t2.tmbpart="00" ORDER BY t2.addressid LIMIT 1)),"")),CONCAT("จังหวัด",NULLIF(trim((SELECT t1.name FROM thaiaddress t1 WHERE t1.chwpart=pt.chwpart and t1.amppart="00" and t1.tmbpart="00" ORDER BY t1.addressid LIMIT 1)),""))),"") AS fulladdressname,
p.birthdate AS birth,ovst.hn,ovst.vn,st.school_room_no AS room,s.school_name,sex.name AS sex,
{{class_label_long(c.village_school_class_id)}} AS level_edu,
{{eye_va_text(eye_screen.r01)}} AS va_r,
{{eye_va_text(eye_screen.rph)}} AS va_rph,
{{eye_va_text(eye_screen.l01)}} AS va_l,
{{eye_va_text(eye_screen.lph)}} AS va_lph
{{report_records(eye_screen.vn)}}
WHERE ovst.vn=:vn
ORDER BY s.school_name,st.village_school_class_id ASC,ovst.vn DESC
