-- The rows of the parent letter and the referral form (HOSxP): every eye-screen record of one
-- visit, with the pupil's name, age, sex and address texts, the school, the long class label and
-- each eye's reading as a VA text, from the records the reports read (fragments/report_records.sql,
-- shared with report_abnormal.sql). Placeholder: :vn, the visit number, as text (an exact match on
-- the visit's key).
SELECT (SELECT hospitalcode FROM opdconfig) AS hospcode,p.cid,concat(p.pname,p.fname," ",p.lname) AS fullname,p.age_y,ovst.vstdate,
concat("บ้านเลขที่ ",trim(pt.addrpart)," หมู่ที่ ",trim(pt.moopart)," ตำบล",trim(t3.name)," อำเภอ",trim(t2.name)," จังหวัด",trim(t1.name)) AS fulladdressname,
p.birthdate AS birth,ovst.hn,ovst.vn,st.school_room_no AS room,s.school_name,sex.name AS sex,
{{class_label_long(c.village_school_class_id)}} AS level_edu,
{{eye_va_text(eye_screen.r01)}} AS va_r,
{{eye_va_text(eye_screen.rph)}} AS va_rph,
{{eye_va_text(eye_screen.l01)}} AS va_l,
{{eye_va_text(eye_screen.lph)}} AS va_lph
{{report_records(eye_screen.vn)}}
WHERE ovst.vn=:vn
ORDER BY s.school_name,st.village_school_class_id ASC,ovst.vn DESC
