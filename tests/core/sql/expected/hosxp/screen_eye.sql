select cid,pname,fname,lname,birthdate as birthday,sex,address,village_moo as moo,SUBSTR(village_code,1,6) as aid,vstdate as screen_date,"Y" as screen_status,"Y" as screen_right,"Y" as screen_left,(select  hospitalcode from opdconfig) as hospcode
from (select p.cid,p.pname,p.fname,p.lname,p.birthdate,p.sex,h.address,vill.village_moo,vill.village_code,v.vstdate,"Y" as screen_status,
(select icd10 from ovstdiag ,vn_stat where vn_stat.vn=ovstdiag.vn and vn_stat.hn=p.patient_hn and vn_stat.vstdate BETWEEN "2015-10-01" and "2016-09-30" and icd10 between "H541" and "H546" group by v.hn) as abnormal
from person p,house h,village vill,vn_stat v,ovstdiag d
where v.vn=d.vn and p.patient_hn=v.hn  and h.house_id=p.house_id  and vill.village_id=h.village_id and icd10="Z010" and v.vstdate BETWEEN "2015-10-01" and "2016-09-30"
group by v.hn) as eye_screen_osm
where abnormal is  null
union
select cid,pname,fname,lname,birthdate as birthday,sex,address,village_moo as moo,SUBSTR(village_code,1,6) as aid,vstdate as screen_date,"Y" as screen_status,"N" as screen_right,"N" as screen_left,(select  hospitalcode from opdconfig) as hospcode
from (select p.cid,p.pname,p.fname,p.lname,p.birthdate,p.sex,h.address,vill.village_moo,vill.village_code,v.vstdate,"Y" as screen_status,
(select icd10 from ovstdiag ,vn_stat where vn_stat.vn=ovstdiag.vn and vn_stat.hn=p.patient_hn and vn_stat.vstdate BETWEEN "2015-10-01" and "2016-09-30" group by v.hn) as abnormal
from person p,house h,village vill,vn_stat v,ovstdiag d
where v.vn=d.vn and p.patient_hn=v.hn  and h.house_id=p.house_id  and vill.village_id=h.village_id and icd10="Z010" and v.vstdate BETWEEN "2015-10-01" and "2016-09-30"
group by v.hn) as eye_screen_osm
where abnormal in ("H540","H542")
union
select cid,pname,fname,lname,birthdate as birthday,sex,address,village_moo as moo,SUBSTR(village_code,1,6) as aid,vstdate as screen_date,"Y" as screen_status,if(r_eye,"N","Y") as screen_right,if(l_eye,"N","Y") as screen_left,(select  hospitalcode from opdconfig) as hospcode
from (select p.cid,p.pname,p.fname,p.lname,p.birthdate,p.sex,h.address,vill.village_moo,vill.village_code,v.vstdate,"Y" as screen_status,
(select icd10 from ovstdiag ,vn_stat where vn_stat.vn=ovstdiag.vn and vn_stat.hn=p.patient_hn and vn_stat.vstdate BETWEEN "2015-10-01" and "2016-09-30" and icd10 between "H541" and "H546" group by v.hn) as abnormal,
(select e.r01 from eye_screen e,vn_stat v2 where e.vn=v2.vn and v2.hn=p.patient_hn and v2.vstdate between "2014-10-01" and "2015-06-30" and r01 in ("20/100","20/200","15/200","10/200","5/200","FC","HM","PJ","PL","NO PL") limit 1) as r_eye,
(select e.l01 from eye_screen e,vn_stat v2 where e.vn=v2.vn and v2.hn=p.patient_hn and v2.vstdate between "2015-10-01" and "2015-12-30" and l01 in ("20/100","20/200","15/200","10/200","5/200","FC","HM","PJ","PL","NO PL") limit 1) as l_eye
from person p,house h,village vill,vn_stat v,ovstdiag d
where v.vn=d.vn and p.patient_hn=v.hn  and h.house_id=p.house_id  and vill.village_id=h.village_id and icd10="Z010" and v.vstdate BETWEEN "2015-10-01" and "2016-09-30"
group by v.hn) as eye_screen_osm
where abnormal not in ("H542") or abnormal is null
order by screen_date