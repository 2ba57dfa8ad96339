-- What the reports read (HOSxP): each pupil's person, the patient's address parts (pt), the school,
-- the class, the visits and the sex, for every eye-screen record of a visit. The names of the
-- patient's province, district and sub-district are looked up in thaiaddress by the query's own
-- columns. Argument: visit, the eye-screen records' visit column, marked {{visit}}.
FROM village_student st
LEFT OUTER JOIN person p ON st.person_id=p.person_id
LEFT OUTER JOIN patient pt ON pt.hn=p.patient_hn
LEFT OUTER JOIN village_school s ON st.village_school_id=s.village_school_id
LEFT OUTER JOIN village_school_class c ON st.village_school_class_id=c.village_school_class_id
LEFT OUTER JOIN ovst ON p.patient_hn = ovst.hn
LEFT OUTER JOIN sex ON sex.code=p.sex
RIGHT JOIN eye_screen ON ovst.vn = {{visit}}
