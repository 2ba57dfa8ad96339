-- Examination reports, HOSxP. School 1 class 4, visits from 2026-01-01 to 2026-03-31:
-- pupil 1: visit 690305080001 with two eye-screen records (two rows in every report; the second
-- record's left eye 6/9 is abnormal too), visit 690210080001 with normal readings (6/6, 20/20);
-- pupil 2: a NULL right eye and an abnormal left eye, an address without its village number;
-- pupil 3: visit "0123" with a NULL left eye and a normal right eye (not listed);
-- pupil 4: visit "123", only the pinholes abnormal (not listed);
-- pupil 5: visit x"1 (a quote in the key), the right eye abnormal, no patient record;
-- pupil 6: abnormal visits the day before and the day after the range (not listed);
-- pupil 7: school 2, abnormal (not listed); pupil 8: an empty right reading and 6/6 (not listed).
-- School 1 also has one examined pupil in each other class, 1 to 16 and 99, for the long labels.
INSERT INTO opdconfig (hospitalcode, hospitalname) VALUES ('07477', 'รพ.สต.บ้านทดสอบ');
INSERT INTO thaiaddress (chwpart, amppart, tmbpart, name) VALUES
    ('40', '00', '00', 'ขอนแก่น'), ('40', '01', '00', 'เมืองขอนแก่น'), ('40', '01', '01', 'ในเมือง '),
    ('40', '02', '00', 'บ้านฝาง'), ('40', '02', '03', 'ป่ามะนาว');
INSERT INTO sex (code, name) VALUES ('1', 'ชาย'), ('2', 'หญิง');
INSERT INTO village_school (village_school_id, school_name) VALUES (1, 'โรงเรียนบ้านหนองแวง'), (2, 'โรงเรียนวัดหนองแวง');
INSERT INTO village_school_class (village_school_class_id, village_school_class_name) VALUES
    (1, 'ชั้น 1'), (2, 'ชั้น 2'), (3, 'ชั้น 3'), (4, 'ชั้น 4'), (5, 'ชั้น 5'), (6, 'ชั้น 6'), (7, 'ชั้น 7'),
    (8, 'ชั้น 8'), (9, 'ชั้น 9'), (10, 'ชั้น 10'), (11, 'ชั้น 11'), (12, 'ชั้น 12'), (13, 'ชั้น 13'),
    (14, 'ชั้น 14'), (15, 'ชั้น 15'), (16, 'ชั้น 16'), (99, 'ชั้น 99');
INSERT INTO person (person_id, patient_hn, cid, pname, fname, lname, sex, birthdate, age_y) VALUES
    (1, '000000001', '1400100000001', 'ด.ช.', 'สมชาย', 'ใจดี', '1', '2016-03-05', 9),
    (2, '000000002', '1400100000002', 'ด.ญ.', 'สมหญิง', 'ใจงาม', '2', NULL, NULL),
    (3, '000000003', '1400100000003', 'ด.ช.', 'มานะ', 'ศูนย์หน้า', '1', '2016-12-31', 8),
    (4, '000000004', '1400100000004', 'ด.ญ.', 'มานี', 'ไม่มีศูนย์', '2', '2016-01-01', 10),
    (5, '000000005', '1400100000005', 'ด.ช.', 'ปิติ', 'อัญประกาศ', '1', '2016-02-02', 9),
    (6, '000000006', '1400100000006', 'ด.ญ.', 'ชูใจ', 'นอกช่วง', '2', '2016-04-04', 9),
    (7, '000000007', '1400100000007', 'ด.ช.', 'วีระ', 'อื่นโรงเรียน', '1', '2016-05-05', 9),
    (8, '000000008', '1400100000008', 'ด.ญ.', 'ดวงใจ', 'ว่างเปล่า', '2', '2016-06-06', 9);
INSERT INTO person (person_id, patient_hn, cid, pname, fname, lname, sex, birthdate, age_y)
    SELECT 10 + c, LPAD(10 + c, 9, '0'), CONCAT('14001000000', LPAD(10 + c, 2, '0')), 'ด.ช.', CONCAT('ชั้น', c), 'ใจดี', '1', '2012-01-01', 12
    FROM (SELECT 1 AS c UNION SELECT 2 UNION SELECT 3 UNION SELECT 5 UNION SELECT 6 UNION SELECT 7 UNION SELECT 8
          UNION SELECT 9 UNION SELECT 10 UNION SELECT 11 UNION SELECT 12 UNION SELECT 13 UNION SELECT 14 UNION SELECT 15
          UNION SELECT 16 UNION SELECT 17) classes;
INSERT INTO patient (hn, addrpart, moopart, tmbpart, amppart, chwpart) VALUES
    ('000000001', ' 12/3 ', '3', '01', '01', '40'),
    ('000000002', '45', NULL, '01', '01', '40'),
    ('000000003', '7', '2', '03', '02', '40'),
    ('000000004', '8', '2', '03', '02', '40'),
    ('000000006', '9', '4', '01', '01', '40'),
    ('000000007', '10', '4', '01', '01', '40'),
    ('000000008', '11', '5', '01', '01', '40');
INSERT INTO village_student (village_student_id, person_id, village_school_id, village_school_class_id, school_room_no) VALUES
    (1, 1, 1, 4, '1'), (2, 2, 1, 4, '2'), (3, 3, 1, 4, '1'), (4, 4, 1, 4, '1'), (5, 5, 1, 4, '2'),
    (6, 6, 1, 4, '1'), (7, 7, 2, 4, '1'), (8, 8, 1, 4, '1');
-- class 17 stands for 99: one pupil in each class 1 to 3, 5 to 16 and 99
INSERT INTO village_student (village_student_id, person_id, village_school_id, village_school_class_id, school_room_no)
    SELECT 10 + person_id - 10, person_id, 1, IF(person_id = 27, 99, person_id - 10), '1' FROM person WHERE person_id > 10;
INSERT INTO ovst (vn, hn, vstdate) VALUES
    ('690305080001', '000000001', '2026-03-05'),
    ('690210080001', '000000001', '2026-02-10'),
    ('690101080002', '000000002', '2026-01-01'),
    ('0123', '000000003', '2026-02-01'),
    ('123', '000000004', '2026-02-02'),
    ('x"1', '000000005', '2026-03-31'),
    ('691231080006', '000000006', '2025-12-31'),
    ('690401080006', '000000006', '2026-04-01'),
    ('690215080007', '000000007', '2026-02-15'),
    ('690216080008', '000000008', '2026-02-16');
INSERT INTO ovst (vn, hn, vstdate) SELECT CONCAT('6902200800', LPAD(person_id, 2, '0')), patient_hn, '2026-02-20' FROM person WHERE person_id > 10;
INSERT INTO eye_screen (vn, r01, rph, l01, lph) VALUES
    ('690305080001', 'FC2', '6/18', 'NO PL', 'PL'),
    ('690305080001', '6/6', '6/6', '6/9', '20/20'),
    ('690210080001', '6/6', NULL, '20/20', NULL),
    ('690101080002', NULL, NULL, '6/12', '6/9'),
    ('0123', '6/6', '6/6', NULL, NULL),
    ('123', '6/6', '6/60', '20/20', 'HM'),
    ('x"1', '6/24', '6/12', '6/6', '6/6'),
    ('691231080006', '6/60', '6/60', '6/6', '6/6'),
    ('690401080006', '6/6', '6/6', '6/60', '6/60'),
    ('690215080007', '6/60', '6/60', '6/60', '6/60'),
    ('690216080008', '', '', '6/6', '6/6');
INSERT INTO eye_screen (vn, r01, rph, l01, lph) SELECT vn, '6/6', '6/6', '6/6', '6/6' FROM ovst WHERE vn LIKE '69022008%';
-- School 3 class 4, in no other query: names and addresses with parts missing, normal readings.
-- Pupil 30: no title, no house number, an empty village number; pupil 31: an empty last name, a
-- village number of spaces only, a sub-district code with no name.
INSERT INTO village_school (village_school_id, school_name) VALUES (3, 'โรงเรียนบ้านโคก');
INSERT INTO person (person_id, patient_hn, cid, pname, fname, lname, sex, birthdate, age_y) VALUES
    (30, '000000030', '1400100000030', NULL, 'มานพ', 'ไร้คำนำหน้า', '1', '2016-07-07', 9),
    (31, '000000031', '1400100000031', 'ด.ญ.', 'ฝน', '', '2', '2016-08-08', 9);
INSERT INTO patient (hn, addrpart, moopart, tmbpart, amppart, chwpart) VALUES
    ('000000030', NULL, '', '01', '01', '40'),
    ('000000031', '9', '  ', '09', '02', '40');
INSERT INTO village_student (village_student_id, person_id, village_school_id, village_school_class_id, school_room_no) VALUES
    (30, 30, 3, 4, '1'), (31, 31, 3, 4, '1');
INSERT INTO ovst (vn, hn, vstdate) VALUES ('690225080030', '000000030', '2026-02-25'), ('690225080031', '000000031', '2026-02-25');
INSERT INTO eye_screen (vn, r01, rph, l01, lph) VALUES
    ('690225080030', '6/6', '6/6', '6/6', '6/6'), ('690225080031', '6/6', '6/6', '6/6', '6/6');
