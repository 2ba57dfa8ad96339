-- The school picker's list (HOSxP): every school. No placeholders.
select * from village_school
