-- The school picker's list (JHCIS) once a village is chosen: the village's schools. Placeholder:
-- :village.
SELECT * from villageschool where villcode=:village
