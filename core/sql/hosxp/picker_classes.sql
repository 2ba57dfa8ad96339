-- The class picker's list (HOSxP) before a school is chosen: every class. No placeholders.
select * from village_school_class
