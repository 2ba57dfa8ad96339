-- Examination reports, JHCIS. Village 40010101 school 1 class 4, visits from 2026-01-01 to 2026-03-31:
-- pupil 1: visit 101 with two eye codes (two rows in every report), right CF 2F (abnormal);
--          visit 102: right 20/20F, left 6/6M (normal, not listed);
-- pupil 2: visit 201 with a plain 20/20 and a plain 6/6 (normal, not listed), sex code 2, an
--          address without a postcode; visit 202 with a NULL right eye and left 6/12M (listed);
-- pupil 3: visit 301 with only the pinholes abnormal (not listed), no contact address, sex code 9;
-- pupil 4: visits 401 and 402 a day before and after the range, right then left abnormal (not listed);
-- pupil 5: school 2, abnormal (not listed); pupil 6: an empty right reading and 6/6M (not listed).
-- School 1 also has one examined pupil in each other class, 1 to 16 and 99, for the long labels.
INSERT INTO village (pcucode, villcode, villno, villname) VALUES ('03779', '40010101', '01', 'บ้านหนองแวง');
INSERT INTO villageschool (pcucode, villcode, schoolno, schoolname) VALUES
    ('03779', '40010101', '1', 'โรงเรียนบ้านหนองแวง'), ('03779', '40010101', '2', 'โรงเรียนวัดหนองแวง');
INSERT INTO cschoolclass (classcode, classname) VALUES
    ('1', 'ชั้น 1'), ('2', 'ชั้น 2'), ('3', 'ชั้น 3'), ('4', 'ชั้น 4'), ('5', 'ชั้น 5'), ('6', 'ชั้น 6'),
    ('7', 'ชั้น 7'), ('8', 'ชั้น 8'), ('9', 'ชั้น 9'), ('10', 'ชั้น 10'), ('11', 'ชั้น 11'), ('12', 'ชั้น 12'),
    ('13', 'ชั้น 13'), ('14', 'ชั้น 14'), ('15', 'ชั้น 15'), ('16', 'ชั้น 16'), ('99', 'ชั้น 99');
INSERT INTO ctitle (titlecode, titlename) VALUES ('001', 'ด.ช.'), ('002', 'ด.ญ.');
INSERT INTO house (pcucode, hcode, hno, villcode, pcucodeperson) VALUES ('03779', 1, '12/3', '40010101', '03779'), ('03779', 2, '45', '40010101', '03779');
INSERT INTO cprovince (provcode, provname) VALUES ('40', 'ขอนแก่น'), ('41', 'อุดรธานี');
INSERT INTO cdistrict (provcode, distcode, distname) VALUES ('40', '01', 'เมืองขอนแก่น'), ('41', '01', 'เมืองอุดรธานี');
INSERT INTO person (pcucodeperson, pid, hcode, idcard, prename, fname, lname, sex, birth) VALUES
    ('03779', 1, 1, '1400200000001', '001', 'สมชาย', 'ใจดี', '1', '2016-03-05'),
    ('03779', 2, 2, '1400200000002', '002', 'สมหญิง', 'ใจงาม', '2', '2015-11-20'),
    ('03779', 3, 1, '1400200000003', '001', 'มานะ', 'ไม่มีที่อยู่', '9', NULL),
    ('03779', 4, 1, '1400200000004', '002', 'ชูใจ', 'นอกช่วง', '2', '2016-04-04'),
    ('03779', 5, 1, '1400200000005', '001', 'วีระ', 'อื่นโรงเรียน', '1', '2016-05-05'),
    ('03779', 6, 1, '1400200000006', '002', 'ดวงใจ', 'ว่างเปล่า', '2', '2016-06-06');
INSERT INTO person (pcucodeperson, pid, hcode, idcard, prename, fname, lname, sex, birth)
    SELECT '03779', 10 + c, 1, CONCAT('14002000000', LPAD(10 + c, 2, '0')), '001', CONCAT('ชั้น', c), 'ใจดี', '1', '2012-01-01'
    FROM (SELECT 1 AS c UNION SELECT 2 UNION SELECT 3 UNION SELECT 5 UNION SELECT 6 UNION SELECT 7 UNION SELECT 8
          UNION SELECT 9 UNION SELECT 10 UNION SELECT 11 UNION SELECT 12 UNION SELECT 13 UNION SELECT 14 UNION SELECT 15
          UNION SELECT 16 UNION SELECT 17) classes;
INSERT INTO personaddresscontact (pcucodeperson, pid, mu, postcode, provcode, distcode) VALUES
    ('03779', 1, '1', '40000', '40', '01'), ('03779', 2, '3', NULL, '41', '01'), ('03779', 4, '1', '40000', '40', '01'),
    ('03779', 5, '1', '40000', '40', '01'), ('03779', 6, '1', '40000', '40', '01');
INSERT INTO personstudent (pcucodeperson, pid, villcode, schoolno, classeducate, classroom) VALUES
    ('03779', 1, '40010101', '1', '4', '1'), ('03779', 2, '40010101', '1', '4', '2'), ('03779', 3, '40010101', '1', '4', '1'),
    ('03779', 4, '40010101', '1', '4', '2'), ('03779', 5, '40010101', '2', '4', '1'), ('03779', 6, '40010101', '1', '4', '1');
INSERT INTO personstudent (pcucodeperson, pid, villcode, schoolno, classeducate, classroom)
    SELECT '03779', pid, '40010101', '1', IF(pid = 27, '99', pid - 10), '1' FROM person WHERE pid > 10;
INSERT INTO visit (pcucode, visitno, visitdate, pcucodeperson, pid) VALUES
    ('03779', 101, '2026-03-05', '03779', 1), ('03779', 102, '2026-02-10', '03779', 1),
    ('03779', 201, '2026-01-01', '03779', 2), ('03779', 202, '2026-03-31', '03779', 2),
    ('03779', 301, '2026-02-01', '03779', 3),
    ('03779', 401, '2025-12-31', '03779', 4), ('03779', 402, '2026-04-01', '03779', 4),
    ('03779', 501, '2026-02-15', '03779', 5), ('03779', 601, '2026-02-16', '03779', 6);
INSERT INTO visit (pcucode, visitno, visitdate, pcucodeperson, pid) SELECT '03779', 1000 + pid, '2026-02-20', '03779', pid FROM person WHERE pid > 10;
INSERT INTO visitcataractofficer (pcucode, visitno, eyerightva, eyeleftva, eyerightph, eyeleftph) VALUES
    ('03779', 101, 'CF 2F', '6/6M', '6/18M', '20/20F'),
    ('03779', 102, '20/20F', '6/6M', NULL, NULL),
    ('03779', 201, '20/20', '6/6', NULL, NULL),
    ('03779', 202, NULL, '6/12M', NULL, '6/9M'),
    ('03779', 301, '6/6M', '20/20F', '6/60M', 'HMF'),
    ('03779', 401, '6/60M', '6/6M', NULL, NULL),
    ('03779', 402, '6/6M', '6/60M', NULL, NULL),
    ('03779', 501, '6/60M', '6/60M', NULL, NULL),
    ('03779', 601, '', '6/6M', NULL, NULL);
INSERT INTO visitcataractofficer (pcucode, visitno, eyerightva, eyeleftva, eyerightph, eyeleftph)
    SELECT '03779', visitno, '6/6M', '6/6M', NULL, NULL FROM visit WHERE visitno > 1000;
INSERT INTO visitdiag (pcucode, visitno, diagcode) VALUES
    ('03779', 101, 'H50.0'), ('03779', 101, 'H52.1'), ('03779', 102, 'Z01.0'), ('03779', 201, 'Z01.0'),
    ('03779', 202, 'Z01.0'), ('03779', 301, 'Z01.0'), ('03779', 401, 'Z01.0'), ('03779', 402, 'Z01.0'),
    ('03779', 501, 'Z01.0'), ('03779', 601, 'Z01.0');
INSERT INTO visitdiag (pcucode, visitno, diagcode) SELECT '03779', visitno, 'Z01.0' FROM visit WHERE visitno > 1000;
-- School 3 of the village, in no other query: names and addresses with parts missing, and the age.
-- Pupil 7: no title code, a house without a number, no village number; pupil 8: no last name, an
-- empty village number, a district code with no name, an empty postcode; pupil 9: no first name;
-- pupil 10: the only abnormal visit of school 3, whose birth date the age test sets around today.
INSERT INTO villageschool (pcucode, villcode, schoolno, schoolname) VALUES ('03779', '40010101', '3', 'โรงเรียนบ้านโคก');
INSERT INTO house (pcucode, hcode, hno, villcode, pcucodeperson) VALUES ('03779', 3, NULL, '40010101', '03779');
INSERT INTO person (pcucodeperson, pid, hcode, idcard, prename, fname, lname, sex, birth) VALUES
    ('03779', 7, 3, '1400200000007', NULL, 'มานพ', 'ไร้คำนำหน้า', '1', '2016-07-07'),
    ('03779', 8, 1, '1400200000008', '002', 'ฝน', NULL, '2', '2016-08-08'),
    ('03779', 9, 1, '1400200000009', '001', '', 'ไม่มีชื่อ', '1', '2016-09-09'),
    ('03779', 10, 1, '1400200000010', '001', 'อายุ', 'รอบวันเกิด', '1', '2016-01-01');
INSERT INTO personaddresscontact (pcucodeperson, pid, mu, postcode, provcode, distcode) VALUES
    ('03779', 7, NULL, '40000', '40', '01'), ('03779', 8, '', '', '40', '99'), ('03779', 9, '2', '40000', '40', '01'),
    ('03779', 10, '1', '40000', '40', '01');
INSERT INTO personstudent (pcucodeperson, pid, villcode, schoolno, classeducate, classroom) VALUES
    ('03779', 7, '40010101', '3', '4', '1'), ('03779', 8, '40010101', '3', '4', '1'), ('03779', 9, '40010101', '3', '4', '1'),
    ('03779', 10, '40010101', '3', '4', '1');
INSERT INTO visit (pcucode, visitno, visitdate, pcucodeperson, pid) VALUES
    ('03779', 701, '2026-02-25', '03779', 7), ('03779', 801, '2026-02-25', '03779', 8), ('03779', 901, '2026-02-25', '03779', 9),
    ('03779', 950, '2026-02-25', '03779', 10);
INSERT INTO visitcataractofficer (pcucode, visitno, eyerightva, eyeleftva, eyerightph, eyeleftph) VALUES
    ('03779', 701, '6/6M', '6/6M', NULL, NULL), ('03779', 801, '6/6M', '6/6M', NULL, NULL), ('03779', 901, '6/6M', '6/6M', NULL, NULL),
    ('03779', 950, '6/60M', '6/6M', NULL, NULL);
INSERT INTO visitdiag (pcucode, visitno, diagcode) VALUES
    ('03779', 701, 'Z01.0'), ('03779', 801, 'Z01.0'), ('03779', 901, 'Z01.0'), ('03779', 950, 'Z01.0');
