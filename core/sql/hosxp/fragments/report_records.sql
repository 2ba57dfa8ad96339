-- What the reports read (HOSxP): each pupil's person, the patient's address parts and the names of
-- their district and province (t1 province, t2 district, t3 sub-district), the school, the class,
-- the visits and the sex, for every eye-screen record of a visit. Argument: visit, the eye-screen
-- records' visit column, marked {{visit}}.
FROM village_student st
LEFT OUTER JOIN person p ON st.person_id=p.person_id
LEFT OUTER JOIN patient pt ON pt.hn=p.patient_hn
LEFT OUTER JOIN village_school s ON st.village_school_id=s.village_school_id
LEFT OUTER JOIN village_school_class c ON st.village_school_class_id=c.village_school_class_id
LEFT OUTER JOIN ovst ON p.patient_hn = ovst.hn
LEFT OUTER JOIN sex ON sex.code=p.sex
LEFT OUTER JOIN thaiaddress t1 ON t1.chwpart=pt.chwpart and t1.amppart="00" and t1.tmbpart="00"
LEFT OUTER JOIN thaiaddress t2 ON t2.chwpart=pt.chwpart and t2.amppart=pt.amppart and t2.tmbpart="00"
LEFT OUTER JOIN thaiaddress t3 ON t3.chwpart=pt.chwpart and t3.amppart=pt.amppart and t3.tmbpart=pt.tmbpart
RIGHT JOIN eye_screen ON ovst.vn = {{visit}}
