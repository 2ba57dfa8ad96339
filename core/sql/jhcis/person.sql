-- Population of the unit's area of responsibility (JHCIS): persons in a village above 0, residence
-- type 1 or 3, with a complete six-character area code and no death record. No placeholders.
-- The death test is NOT EXISTS, not NOT IN: a death record without a pid would make NOT IN
-- unknown for every person and empty the list.
SELECT p.pcucodeperson as hospcode,p.idcard as cid,c.titlename as pname,p.fname,p.lname,p.sex,p.birth AS birthdate,p.mumoi as village_moo,p.hnomoi as address,CONCAT(p.provcodemoi,p.distcodemoi,p.subdistcodemoi) AS address_id,p.hosmain as pttype_hospmain,p.hossub as pttype_hospsub,p.nation as nationality,"2" AS his
FROM person p  LEFT OUTER JOIN ctitle c ON p.prename = c.titlecode
WHERE p.mumoi > 0 AND (p.idcard IS NOT NULL OR p.idcard <> "") AND p.typelive IN ("1","3") AND LENGTH(CONCAT(p.provcodemoi,p.distcodemoi,p.subdistcodemoi))=6 AND NOT EXISTS (SELECT 1 FROM persondeath d WHERE d.pid = p.pid)
