-- Examination reports, HOSxP, with a thaiaddress that holds places more than once (it is keyed by
-- addressid): province 40 twice, district 40/01 three times, sub-district 40/01/01 twice, each
-- inserted with its smallest addressid last. Each pupil is printed once, with the names of the
-- rows with the smallest addressid. School 1 class 4, visits in 2026-01 to 2026-03: pupil 1 with
-- normal readings, pupil 2 with an abnormal left eye.
INSERT INTO opdconfig (hospitalcode, hospitalname) VALUES ('07477', 'รพ.สต.บ้านทดสอบ');
INSERT INTO thaiaddress (addressid, chwpart, amppart, tmbpart, name) VALUES
    (20, '40', '00', '00', 'ขอนแก่น (ซ้ำ)'), (10, '40', '00', '00', 'ขอนแก่น'),
    (33, '40', '01', '00', 'เมืองเก่า'), (32, '40', '01', '00', 'เมืองใหม่'), (31, '40', '01', '00', 'เมืองขอนแก่น'),
    (45, '40', '01', '01', 'ในเมืองเก่า'), (41, '40', '01', '01', 'ในเมือง');
INSERT INTO sex (code, name) VALUES ('1', 'ชาย'), ('2', 'หญิง');
INSERT INTO village_school (village_school_id, school_name) VALUES (1, 'โรงเรียนบ้านหนองแวง');
INSERT INTO village_school_class (village_school_class_id, village_school_class_name) VALUES (4, 'ชั้น 4');
INSERT INTO person (person_id, patient_hn, cid, pname, fname, lname, sex, birthdate, age_y) VALUES
    (1, '000000001', '1400100000001', 'ด.ช.', 'สมชาย', 'ใจดี', '1', '2016-03-05', 9),
    (2, '000000002', '1400100000002', 'ด.ญ.', 'สมหญิง', 'ใจงาม', '2', '2016-04-04', 9);
INSERT INTO patient (hn, addrpart, moopart, tmbpart, amppart, chwpart) VALUES
    ('000000001', '12/3', '3', '01', '01', '40'),
    ('000000002', '45', '4', '01', '01', '40');
INSERT INTO village_student (village_student_id, person_id, village_school_id, village_school_class_id, school_room_no) VALUES
    (1, 1, 1, 4, '1'), (2, 2, 1, 4, '2');
INSERT INTO ovst (vn, hn, vstdate) VALUES ('690210080001', '000000001', '2026-02-10'), ('690101080002', '000000002', '2026-01-01');
INSERT INTO eye_screen (vn, r01, rph, l01, lph) VALUES
    ('690210080001', '6/6', '6/6', '20/20', '20/20'),
    ('690101080002', '6/6', '6/6', '6/12', '6/9');
