-- The class picker's list (JHCIS): every class, whatever the school. No placeholders.
SELECT * from cschoolclass
