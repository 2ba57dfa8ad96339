SELECT st.village_school_id AS school,c.village_school_class_id AS class,
MAX(s.school_name) AS school_name,MAX(c.village_school_class_name) AS class_name
FROM village_student st
INNER JOIN person p ON st.person_id=p.person_id
INNER JOIN village_school_class c ON st.village_school_class_id=c.village_school_class_id
INNER JOIN ovst ON p.patient_hn = ovst.hn
INNER JOIN eye_screen ON ovst.vn = eye_screen.vn
LEFT OUTER JOIN village_school s ON st.village_school_id=s.village_school_id
WHERE st.village_school_id IS NOT NULL AND ovst.vstdate BETWEEN "2015-10-01" AND "2016-09-30"
GROUP BY st.village_school_id,c.village_school_class_id
ORDER BY st.village_school_id,c.village_school_class_id