-- What a pupil's row of the reports and the examination list reads beside the pupil and the person
-- (JHCIS): the person's title and house, the pupil's class and the school, found by its number
-- within the village. Argument: student, the pupils' table the joins start from (personstudent),
-- marked {{student}}; the person is the table person.
LEFT JOIN ctitle ON person.prename=ctitle.titlecode
LEFT JOIN house ON person.pcucodeperson=house.pcucodeperson and person.hcode=house.hcode
LEFT JOIN cschoolclass ON {{student}}.classeducate=cschoolclass.classcode
LEFT JOIN villageschool ON {{student}}.schoolno=villageschool.schoolno and {{student}}.villcode=villageschool.villcode
