-- Pupil examination, HOSxP: an examined pupil, asked for with no school and no class chosen: no rows.
INSERT INTO opdconfig (hospitalcode, hospitalname) VALUES ('07477', 'รพ.สต.บ้านทดสอบ');
INSERT INTO village (village_id, village_moo, village_name, address_id) VALUES (1, '3', 'บ้านหนองแวง', '400101');
INSERT INTO house (house_id, village_id, address) VALUES (1, 1, '12/3'), (2, NULL, '7');
INSERT INTO village_school (village_school_id, school_name) VALUES (1, 'โรงเรียนบ้านหนองแวง'), (2, 'โรงเรียนวัดหนองแวง');
INSERT INTO village_school_class (village_school_class_id, village_school_class_name) VALUES
    (1, 'ชั้น 1'),
    (2, 'ชั้น 2'),
    (3, 'ชั้น 3'),
    (4, 'ชั้น 4'),
    (5, 'ชั้น 5'),
    (6, 'ชั้น 6'),
    (7, 'ชั้น 7'),
    (8, 'ชั้น 8'),
    (9, 'ชั้น 9'),
    (10, 'ชั้น 10'),
    (11, 'ชั้น 11'),
    (12, 'ชั้น 12'),
    (13, 'ชั้น 13'),
    (14, 'ชั้น 14'),
    (15, 'ชั้น 15'),
    (16, 'ชั้น 16'),
    (99, 'ชั้น 99');
INSERT INTO person (person_id, patient_hn, house_id, cid, pname, fname, lname, sex, birthdate) VALUES
    (1, '000000001', 1, '1400100000001', 'ด.ช.', 'สมชาย', 'ใจดี', '1', '2010-03-05');
INSERT INTO village_student (village_student_id, person_id, village_school_id, village_school_class_id, school_room_no) VALUES
    (1, 1, 1, 4, '1');
INSERT INTO ovst (vn, hn, vstdate) VALUES
    ('690210080001', '000000001', '2026-02-10'),
    ('690305080001', '000000001', '2026-03-05');
INSERT INTO eye_screen (vn, r01, rph, l01, lph) VALUES
    ('690210080001', '6/6', 'NO PL', '6/6', 'NO PL'),
    ('690305080001', 'FC2', '6/18', 'NO PL', 'PL');
