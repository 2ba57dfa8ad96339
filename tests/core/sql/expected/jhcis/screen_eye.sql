SELECT person.idcard as cid,ctitle.titlename AS pname,person.fname,person.lname,person.birth AS birthday,person.sex,house.hno AS address,house.villcode AS moo,CONCAT(person.provcodemoi,person.distcodemoi,person.subdistcodemoi) AS aid,vcv.datescreen AS screen_date,"Y" as screen_status,CASE WHEN vcv.eyeright3m = "N" then "ผิดปกติ" ELSE "Y" END AS screen_right,CASE when vcv.eyeleft3m = "N" THEN "ผิดปกติ" ELSE "Y" END AS screen_left,vcv.pcucodeperson as hospcode
FROM visitcataractvolunteer vcv  INNER JOIN person ON vcv.pid = person.pid AND vcv.pcucodeperson = person.pcucodeperson   INNER JOIN house ON person.hcode = house.hcode  INNER JOIN ctitle ON person.prename = ctitle.titlecode
WHERE vcv.datescreen BETWEEN "2015-10-01" and "2016-09-30"
GROUP BY vcv.pid
ORDER BY house.villcode