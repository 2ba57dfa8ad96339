SELECT villageschool.villcode AS village,villageschool.schoolno AS school,cschoolclass.classcode AS class,
MAX(villageschool.schoolname) AS school_name,MAX(cschoolclass.classname) AS class_name
FROM personstudent
INNER JOIN person ON personstudent.pcucodeperson = person.pcucodeperson and personstudent.pid=person.pid
INNER JOIN cschoolclass ON personstudent.classeducate=cschoolclass.classcode
INNER JOIN villageschool ON personstudent.schoolno=villageschool.schoolno and personstudent.villcode=villageschool.villcode
INNER JOIN (SELECT DISTINCT visit.pcucode,visit.pid
FROM visit
INNER JOIN visitcataractofficer vof ON visit.visitno = vof.visitno AND visit.pcucode = vof.pcucode
INNER JOIN visitdiag vd ON vd.pcucode = visit.pcucode AND vd.visitno = visit.visitno
WHERE vd.diagcode IN ("Z01.0","H50.0","H50.1","H50.2","H50.4","H50.5","H50.6","H50.8","H50.9","H53.0","H53.1","H53.2","H53.3","Q10.0","Q10.3","Q10.5","Q13.3","Q15.9") AND visit.visitdate BETWEEN "2015-10-01" AND "2016-09-30") va
ON person.pcucodeperson = va.pcucode and person.pid=va.pid
GROUP BY villageschool.villcode,villageschool.schoolno,cschoolclass.classcode
ORDER BY villageschool.villcode,villageschool.schoolno,cschoolclass.classcode