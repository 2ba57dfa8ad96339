-- Snellen visual acuity (HOSxP): per person, the eye-screen visit with the largest visit number
-- between :date_from and :date_to; each eye's reading, compared as a whole text, becomes the
-- programme's VA code (NULL for any other reading). Rows in the database's order.
-- {{va_code(e.r01)}} is the fragment fragments/va_code.sql with the eye's column put in; the loader
-- expands it before the placeholders are filled. va_r_reading and va_l_reading carry the readings
-- themselves, for the data check (no file writes them).
SELECT p.cid,p.pname,p.fname,p.lname,p.birthdate AS birthday,p.sex,h.address,vill.village_moo AS moo,vill.address_id AS aid,"F" AS unit,
{{va_code(e.r01)}} AS va_r,
{{va_code(e.l01)}} AS va_l,
v.vstdate AS va_date,(select  hospitalcode from opdconfig) AS hospcode,
e.r01 AS va_r_reading,e.l01 AS va_l_reading
FROM person p,vn_stat v,house h,village vill,eye_screen e
WHERE p.patient_hn=v.hn AND h.house_id=p.house_id AND vill.village_id=h.village_id AND e.vn=v.vn
AND v.vn=(SELECT MAX(e1.vn) FROM vn_stat v1,eye_screen e1 WHERE v1.hn=p.patient_hn AND v1.vn=e1.vn AND v1.vstdate BETWEEN :date_from AND :date_to)
