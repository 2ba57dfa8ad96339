-- JHCIS keys the pupil examination list reads by: the eye-examination visits are found through
-- their diagnosis codes, and joined to the pupils by person.
ALTER TABLE visitdiag ADD KEY ix_diagcode (diagcode);
