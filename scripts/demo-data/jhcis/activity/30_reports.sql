-- Demo rows the examination reports read (JHCIS): a contact address per person from the person's
-- registered address (village number, province and district codes, a postcode of the province),
-- and the names of the provinces and districts.
INSERT INTO personaddresscontact (pcucodeperson, pid, mu, postcode, provcode, distcode, subdistcode)
SELECT pcucodeperson, pid, mumoi, IF(provcodemoi IS NULL, NULL, CONCAT(provcodemoi, '000')), provcodemoi, distcodemoi,
       subdistcodemoi
FROM person;

INSERT INTO cprovince (provcode, provname) VALUES
    ('30', 'นครราชสีมา'), ('31', 'บุรีรัมย์'), ('32', 'สุรินทร์'), ('33', 'ศรีสะเกษ'), ('34', 'อุบลราชธานี'),
    ('35', 'ยโสธร'), ('40', 'ขอนแก่น'), ('41', 'อุดรธานี'), ('42', 'เลย'), ('43', 'หนองคาย'),
    ('44', 'มหาสารคาม'), ('45', 'ร้อยเอ็ด'), ('46', 'กาฬสินธุ์'), ('47', 'สกลนคร'), ('48', 'นครพนม');

CREATE TEMPORARY TABLE demo_place (n int PRIMARY KEY, name varchar(50));
INSERT INTO demo_place VALUES
    (0, 'หนองบัว'), (1, 'โนนสูง'), (2, 'บ้านแฮด'), (3, 'ซำสูง'), (4, 'น้ำพอง'), (5, 'บ้านไผ่'), (6, 'ชนบท'),
    (7, 'พระยืน'), (8, 'หนองเรือ'), (9, 'ภูเวียง'), (10, 'กระนวน'), (11, 'มัญจาคีรี'), (12, 'โคกโพธิ์ไชย'),
    (13, 'เขาสวนกวาง'), (14, 'พล');
INSERT INTO cdistrict (provcode, distcode, distname)
SELECT DISTINCT a.provcode, a.distcode, IF(a.distcode = '01', CONCAT('เมือง', pr.provname), pl.name)
FROM personaddresscontact a
JOIN cprovince pr ON pr.provcode = a.provcode
JOIN demo_place pl ON pl.n = (a.distcode + 0) % 15
WHERE a.distcode IS NOT NULL;
