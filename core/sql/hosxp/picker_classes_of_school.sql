-- The class picker's list (HOSxP) once a school is chosen: the classes in which the school has
-- pupils, once each. Placeholder: :school.
select * from village_school_class vsc  INNER JOIN village_student vs on vs.village_school_class_id=vsc.village_school_class_id  where vs.village_school_id=:school GROUP BY vs.village_school_class_id
