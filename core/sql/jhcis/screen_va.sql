-- Snellen visual acuity (JHCIS): one row per person with a cataract-officer visit coded with low
-- vision (H54.x but H54.3) between :date_from and :date_to. Each eye's VA code comes from its pinhole
-- reading when there is one (an empty text counts), else from its plain reading, by the first
-- pattern that matches; no match gives the plain reading's text, a NULL plain reading gives NULL.
-- The right-eye patterns allow anything between the two letters, the left-eye ones mostly do not.
-- va_r_reading and va_l_reading carry the reading each code was worked out from (NULL where the code
-- is NULL), for the data check (no file writes them). A person is keyed by the unit and pid, so the
-- rows are one per both (a database may hold several units).
SELECT p.idcard AS cid,ctitle.titlename AS pname,p.fname,p.lname,p.birth AS birthday,p.sex,house.hno AS address,village.villno AS moo,left(house.villcode,6) AS aid,"F" AS unit,
CASE
    WHEN vof.eyerightva IS NULL THEN NULL
    WHEN vof.eyerightph IS NOT NULL THEN CASE
        WHEN vof.eyerightph LIKE "%20/200%" THEN "1"
        WHEN vof.eyerightph LIKE "%20/20%" THEN "14"
        WHEN vof.eyerightph LIKE "%20/30%" THEN "6"
        WHEN vof.eyerightph LIKE "%20/40%" THEN "5"
        WHEN vof.eyerightph LIKE "%20/50%" THEN "4"
        WHEN vof.eyerightph LIKE "%20/70%" THEN "3"
        WHEN vof.eyerightph LIKE "%20/100%" THEN "2"
        WHEN vof.eyerightph LIKE "%15/200%" THEN "17"
        WHEN vof.eyerightph LIKE "%10/200%" THEN "15"
        WHEN vof.eyerightph LIKE "%5/200%" THEN "16"
        WHEN vof.eyerightph LIKE "%c%f 3%" THEN "7"
        WHEN vof.eyerightph LIKE "%c%f 2%" THEN "8"
        WHEN vof.eyerightph LIKE "%c%f 1%" THEN "9"
        WHEN vof.eyerightph LIKE "%h%m%" THEN "10"
        WHEN vof.eyerightph LIKE "%p%j%" THEN "11"
        WHEN vof.eyerightph LIKE "%no%p%l" THEN "13"
        WHEN vof.eyerightph LIKE "%p%l%" THEN "12"
        ELSE vof.eyerightva END
    WHEN vof.eyerightva LIKE "%20/200%" THEN "1"
    WHEN vof.eyerightva LIKE "%20/20%" THEN "14"
    WHEN vof.eyerightva LIKE "%20/30%" THEN "6"
    WHEN vof.eyerightva LIKE "%20/40%" THEN "5"
    WHEN vof.eyerightva LIKE "%20/50%" THEN "4"
    WHEN vof.eyerightva LIKE "%20/70%" THEN "3"
    WHEN vof.eyerightva LIKE "%20/100%" THEN "2"
    WHEN vof.eyerightva LIKE "%15/200%" THEN "17"
    WHEN vof.eyerightva LIKE "%10/200%" THEN "15"
    WHEN vof.eyerightva LIKE "%5/200%" THEN "16"
    WHEN vof.eyerightva LIKE "%c%f 3%" THEN "7"
    WHEN vof.eyerightva LIKE "%c%f 2%" THEN "8"
    WHEN vof.eyerightva LIKE "%c%f 1%" THEN "9"
    WHEN vof.eyerightva LIKE "%h%m%" THEN "10"
    WHEN vof.eyerightva LIKE "%p%j%" THEN "11"
    WHEN vof.eyerightva LIKE "%no%p%l" THEN "13"
    WHEN vof.eyerightva LIKE "%p%l%" THEN "12"
    ELSE vof.eyerightva END AS va_r,
CASE
    WHEN vof.eyeleftva IS NULL THEN NULL
    WHEN vof.eyeleftph IS NOT NULL THEN CASE
        WHEN vof.eyeleftph LIKE "%20/200%" THEN "1"
        WHEN vof.eyeleftph LIKE "%20/20" THEN "14"
        WHEN vof.eyeleftph LIKE "%20/30%" THEN "6"
        WHEN vof.eyeleftph LIKE "%20/40%" THEN "5"
        WHEN vof.eyeleftph LIKE "%20/50%" THEN "4"
        WHEN vof.eyeleftph LIKE "%20/70%" THEN "3"
        WHEN vof.eyeleftph LIKE "%20/100%" THEN "2"
        WHEN vof.eyeleftph LIKE "%15/200%" THEN "17"
        WHEN vof.eyeleftph LIKE "%10/200%" THEN "15"
        WHEN vof.eyeleftph LIKE "%5/200%" THEN "16"
        WHEN vof.eyeleftph LIKE "%cf 3%" THEN "7"
        WHEN vof.eyeleftph LIKE "%cf 2%" THEN "8"
        WHEN vof.eyeleftph LIKE "%cf 1%" THEN "9"
        WHEN vof.eyeleftph LIKE "%h%m%" THEN "10"
        WHEN vof.eyeleftph LIKE "%pj%" THEN "11"
        WHEN vof.eyeleftph LIKE "%no%pl" THEN "13"
        WHEN vof.eyeleftph LIKE "%pl%" THEN "12"
        ELSE vof.eyeleftva END
    WHEN vof.eyeleftva LIKE "%20/200%" THEN "1"
    WHEN vof.eyeleftva LIKE "%20/20%" THEN "14"
    WHEN vof.eyeleftva LIKE "%20/30%" THEN "6"
    WHEN vof.eyeleftva LIKE "%20/40%" THEN "5"
    WHEN vof.eyeleftva LIKE "%20/50%" THEN "4"
    WHEN vof.eyeleftva LIKE "%20/70%" THEN "3"
    WHEN vof.eyeleftva LIKE "%20/100%" THEN "2"
    WHEN vof.eyeleftva LIKE "%15/200%" THEN "17"
    WHEN vof.eyeleftva LIKE "%10/200%" THEN "15"
    WHEN vof.eyeleftva LIKE "%5/200%" THEN "16"
    WHEN vof.eyeleftva LIKE "%cf 3%" THEN "7"
    WHEN vof.eyeleftva LIKE "%cf 2%" THEN "8"
    WHEN vof.eyeleftva LIKE "%cf 1%" THEN "9"
    WHEN vof.eyeleftva LIKE "%hm%" THEN "10"
    WHEN vof.eyeleftva LIKE "%pj%" THEN "11"
    WHEN vof.eyeleftva LIKE "%no%pl" THEN "13"
    WHEN vof.eyeleftva LIKE "%pl%" THEN "12"
    ELSE vof.eyeleftva END AS va_l,
visit.visitdate AS va_date,vof.pcucode AS hospcode,
IF(vof.eyerightva IS NULL, NULL, IFNULL(vof.eyerightph, vof.eyerightva)) AS va_r_reading,
IF(vof.eyeleftva IS NULL, NULL, IFNULL(vof.eyeleftph, vof.eyeleftva)) AS va_l_reading
FROM visit
INNER JOIN visitcataractofficer vof ON visit.visitno = vof.visitno AND visit.pcucode = vof.pcucode
INNER JOIN visitdiag vd ON vd.pcucode = visit.pcucode AND vd.visitno = visit.visitno
INNER JOIN person p ON visit.pcucodeperson = p.pcucodeperson AND visit.pid = p.pid
INNER JOIN house ON p.hcode = house.hcode AND p.pcucodeperson = house.pcucodeperson
INNER JOIN village ON house.villcode = village.villcode AND house.pcucode = village.pcucode
LEFT JOIN ctitle ON p.prename = ctitle.titlecode
WHERE vd.diagcode IN ("H54.0","H54.1","H54.2","H54.4","H54.5","H54.6") AND visit.visitdate BETWEEN :date_from AND :date_to
GROUP BY p.pcucodeperson,p.pid
