SELECT p.cid,(SELECT hospitalcode FROM opdconfig)AS hospcode,p.pname,p.fname,p.lname,p.sex,DATE_FORMAT(p.birthdate,"%d/%m/%Y") AS birthdate,v.village_moo,h.address,v.address_id,p.pttype_hospmain,p.pttype_hospsub,p.nationality,"1" AS his
FROM person p LEFT OUTER JOIN village v ON p.village_id = v.village_id LEFT OUTER JOIN house h ON p.house_id = h.house_id
WHERE v.village_moo <> "0" AND p.death = "N" AND (p.cid IS NOT NULL OR p.cid <> " ") AND p.house_regist_type_id IN ("1","3")
ORDER BY v.village_moo ASC