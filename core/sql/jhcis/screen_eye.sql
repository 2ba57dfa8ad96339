-- Eye screening by village health volunteers, fingers counted at 3 metres (JHCIS): one row per
-- person screened in the range; an eye recorded "N" is abnormal, any other value counts as seeing.
-- A database may hold several units: a house is keyed by its unit and hcode, so the person's house is
-- the one of the person's unit, and a person by the unit and pid, so the rows are one per both.
-- Placeholders: :date_from, :date_to.
SELECT person.idcard as cid,ctitle.titlename AS pname,person.fname,person.lname,person.birth AS birthday,person.sex,house.hno AS address,house.villcode AS moo,CONCAT(person.provcodemoi,person.distcodemoi,person.subdistcodemoi) AS aid,vcv.datescreen AS screen_date,"Y" as screen_status,CASE WHEN vcv.eyeright3m = "N" then "ผิดปกติ" ELSE "Y" END AS screen_right,CASE when vcv.eyeleft3m = "N" THEN "ผิดปกติ" ELSE "Y" END AS screen_left,vcv.pcucodeperson as hospcode
FROM visitcataractvolunteer vcv  INNER JOIN person ON vcv.pid = person.pid AND vcv.pcucodeperson = person.pcucodeperson   INNER JOIN house ON person.hcode = house.hcode AND house.pcucode = person.pcucodeperson  INNER JOIN ctitle ON person.prename = ctitle.titlecode
WHERE vcv.datescreen BETWEEN :date_from and :date_to
GROUP BY vcv.pcucodeperson,vcv.pid
ORDER BY house.villcode
