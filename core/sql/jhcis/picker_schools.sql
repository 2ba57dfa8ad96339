-- The school picker's list (JHCIS) before a village is chosen: every village's schools. No
-- placeholders.
SELECT * from villageschool
