-- The village picker's list (JHCIS): the villages that have a school, once each. No placeholders.
select * from village INNER JOIN villageschool on villageschool.villcode=village.villcode GROUP BY village.villcode
