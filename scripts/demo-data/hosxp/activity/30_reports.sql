-- Demo rows the examination reports read (HOSxP): the sexes' names, every person's age in years, a
-- patient record per person with an address taken from the person's house and village (house
-- number, village number, and the village's sub-district, district and province codes), and the
-- names of those codes.
INSERT INTO sex (code, name) VALUES ('1', 'ชาย'), ('2', 'หญิง');

UPDATE person SET age_y = TIMESTAMPDIFF(YEAR, birthdate, CURDATE()) WHERE birthdate IS NOT NULL;

INSERT INTO patient (hn, addrpart, moopart, tmbpart, amppart, chwpart)
SELECT p.patient_hn, h.address, v.village_moo, SUBSTR(v.address_id, 5, 2), SUBSTR(v.address_id, 3, 2), LEFT(v.address_id, 2)
FROM person p
LEFT JOIN house h ON h.house_id = p.house_id
LEFT JOIN village v ON v.village_id = h.village_id
WHERE p.patient_hn IS NOT NULL
GROUP BY p.patient_hn;

CREATE TEMPORARY TABLE demo_province (code char(2) PRIMARY KEY, name varchar(50));
INSERT INTO demo_province VALUES
    ('30', 'นครราชสีมา'), ('31', 'บุรีรัมย์'), ('32', 'สุรินทร์'), ('33', 'ศรีสะเกษ'), ('34', 'อุบลราชธานี'),
    ('35', 'ยโสธร'), ('40', 'ขอนแก่น'), ('41', 'อุดรธานี'), ('42', 'เลย'), ('43', 'หนองคาย'),
    ('44', 'มหาสารคาม'), ('45', 'ร้อยเอ็ด'), ('46', 'กาฬสินธุ์'), ('47', 'สกลนคร'), ('48', 'นครพนม');
CREATE TEMPORARY TABLE demo_place (n int PRIMARY KEY, name varchar(50));
INSERT INTO demo_place VALUES
    (0, 'หนองบัว'), (1, 'โนนสูง'), (2, 'บ้านแฮด'), (3, 'ซำสูง'), (4, 'น้ำพอง'), (5, 'บ้านไผ่'), (6, 'ชนบท'),
    (7, 'พระยืน'), (8, 'หนองเรือ'), (9, 'ภูเวียง'), (10, 'กระนวน'), (11, 'มัญจาคีรี'), (12, 'โคกโพธิ์ไชย'),
    (13, 'เขาสวนกวาง'), (14, 'พล');

INSERT INTO thaiaddress (chwpart, amppart, tmbpart, name)
SELECT code, '00', '00', name FROM demo_province;
INSERT INTO thaiaddress (chwpart, amppart, tmbpart, name)
SELECT DISTINCT LEFT(v.address_id, 2), SUBSTR(v.address_id, 3, 2), '00',
       IF(SUBSTR(v.address_id, 3, 2) = '01', CONCAT('เมือง', pr.name), pl.name)
FROM village v
JOIN demo_province pr ON pr.code = LEFT(v.address_id, 2)
JOIN demo_place pl ON pl.n = (SUBSTR(v.address_id, 3, 2) + 0) % 15;
INSERT INTO thaiaddress (chwpart, amppart, tmbpart, name)
SELECT DISTINCT LEFT(v.address_id, 2), SUBSTR(v.address_id, 3, 2), SUBSTR(v.address_id, 5, 2), CONCAT(pl.name, 'เหนือ')
FROM village v
JOIN demo_place pl ON pl.n = (SUBSTR(v.address_id, 5, 2) + 7) % 15
WHERE SUBSTR(v.address_id, 5, 2) <> '00';
