SELECT p.cid,p.pname,p.fname,p.lname,p.birthdate AS birthday,p.sex,h.address,vill.village_moo AS moo,vill.address_id AS aid,"F" AS unit,
CASE
    WHEN e.r01="6/6" OR e.r01="20/20" THEN 14
    WHEN e.r01="6/9" OR e.r01="20/30" THEN 6
    WHEN e.r01="6/12" OR e.r01="20/40" THEN 5
    WHEN e.r01="6/18" OR e.r01="20/50" THEN 4
    WHEN e.r01="6/24" OR e.r01="20/70" THEN 3
    WHEN e.r01="6/36" OR e.r01="20/100" THEN 2
    WHEN e.r01="6/60" OR e.r01="20/200" THEN 1
    WHEN e.r01="5/60" OR e.r01="15/200" THEN 17
    WHEN e.r01="4/60" THEN 18
    WHEN e.r01="3/60" OR e.r01="10/200" THEN 15
    WHEN e.r01="2/60" OR e.r01="5/200" THEN 16
    WHEN e.r01="FC3" THEN 7
    WHEN e.r01="FC2" THEN 8
    WHEN e.r01="FC1" THEN 9
    WHEN e.r01="HM" THEN 10
    WHEN e.r01="PJ" THEN 11
    WHEN e.r01="PL" THEN 12
    WHEN e.r01="NO PL" THEN 13
    ELSE NULL END AS va_r,
CASE
    WHEN e.l01="6/6" OR e.l01="20/20" THEN 14
    WHEN e.l01="6/9" OR e.l01="20/30" THEN 6
    WHEN e.l01="6/12" OR e.l01="20/40" THEN 5
    WHEN e.l01="6/18" OR e.l01="20/50" THEN 4
    WHEN e.l01="6/24" OR e.l01="20/70" THEN 3
    WHEN e.l01="6/36" OR e.l01="20/100" THEN 2
    WHEN e.l01="6/60" OR e.l01="20/200" THEN 1
    WHEN e.l01="5/60" OR e.l01="15/200" THEN 17
    WHEN e.l01="4/60" THEN 18
    WHEN e.l01="3/60" OR e.l01="10/200" THEN 15
    WHEN e.l01="2/60" OR e.l01="5/200" THEN 16
    WHEN e.l01="FC3" THEN 7
    WHEN e.l01="FC2" THEN 8
    WHEN e.l01="FC1" THEN 9
    WHEN e.l01="HM" THEN 10
    WHEN e.l01="PJ" THEN 11
    WHEN e.l01="PL" THEN 12
    WHEN e.l01="NO PL" THEN 13
    ELSE NULL END AS va_l,
v.vstdate AS va_date,(select  hospitalcode from opdconfig) AS hospcode,
e.r01 AS va_r_reading,e.l01 AS va_l_reading
FROM person p,vn_stat v,house h,village vill,eye_screen e
WHERE p.patient_hn=v.hn AND h.house_id=p.house_id AND vill.village_id=h.village_id AND e.vn=v.vn
AND v.vn=(SELECT MAX(e1.vn) FROM vn_stat v1,eye_screen e1 WHERE v1.hn=p.patient_hn AND v1.vn=e1.vn AND v1.vstdate BETWEEN "2015-10-01" AND "2016-09-30")