-- What the reports read (HOSxP): each pupil's person, the patient's address parts and the names of
-- their district and province (t1 province, t2 district, t3 sub-district), the school, the class,
-- the visits and the sex, for every eye-screen record of a visit. Argument: visit, the eye-screen
-- records' visit column, marked {{visit}}.
-- thaiaddress is keyed by addressid, and one province, district or sub-district may stand in it
-- more than once: each place takes the name of its row with the smallest addressid, so a pupil is
-- printed once and the name does not depend on the server's choice.
FROM village_student st
LEFT OUTER JOIN person p ON st.person_id=p.person_id
LEFT OUTER JOIN patient pt ON pt.hn=p.patient_hn
LEFT OUTER JOIN village_school s ON st.village_school_id=s.village_school_id
LEFT OUTER JOIN village_school_class c ON st.village_school_class_id=c.village_school_class_id
LEFT OUTER JOIN ovst ON p.patient_hn = ovst.hn
LEFT OUTER JOIN sex ON sex.code=p.sex
LEFT OUTER JOIN thaiaddress t1 ON t1.chwpart=pt.chwpart and t1.amppart="00" and t1.tmbpart="00" and t1.addressid=(SELECT MIN(a.addressid) FROM thaiaddress a WHERE a.chwpart=t1.chwpart and a.amppart=t1.amppart and a.tmbpart=t1.tmbpart)
LEFT OUTER JOIN thaiaddress t2 ON t2.chwpart=pt.chwpart and t2.amppart=pt.amppart and t2.tmbpart="00" and t2.addressid=(SELECT MIN(a.addressid) FROM thaiaddress a WHERE a.chwpart=t2.chwpart and a.amppart=t2.amppart and a.tmbpart=t2.tmbpart)
LEFT OUTER JOIN thaiaddress t3 ON t3.chwpart=pt.chwpart and t3.amppart=pt.amppart and t3.tmbpart=pt.tmbpart and t3.addressid=(SELECT MIN(a.addressid) FROM thaiaddress a WHERE a.chwpart=t3.chwpart and a.amppart=t3.amppart and a.tmbpart=t3.tmbpart)
RIGHT JOIN eye_screen ON ovst.vn = {{visit}}
